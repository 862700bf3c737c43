#!/usr/bin/env python3
"""Writes src/einvoice/code_lists.cpp from the code lists that the EN 16931
CII business rules check (ISO 3166-1 alpha-2 countries, ISO 4217 currencies,
UN/ECE Recommendation 20/21 units), so that the program accepts exactly the
codes the official validation accepts.

    scripts/make_einvoice_code_lists.py ../shared/einvoice/cii/EN16931-CII-validation.xslt
"""
import re
import sys
from pathlib import Path

RULES = {"Countries": "BR-CL-14", "Currencies": "BR-CL-04", "Units": "BR-CL-23"}


def code_list(text, rule):
    at = text.index('"id">%s<' % rule)
    test = text.rfind("<xsl:when test=", 0, at)
    return sorted(set(re.search(r"contains\('( [^']*)'", text[test:at]).group(1).split()))


def array(name, codes):
    lines, line = [], "   "
    for code in codes:
        item = ' "%s",' % code
        if len(line) + len(item) > 100:
            lines.append(line)
            line = "   "
        line += item
    lines.append(line)
    return "constexpr std::array<const char*, %d> %s{\n%s\n};\n" % (
        len(codes), name, "\n".join(lines))


def main():
    text = Path(sys.argv[1]).read_text(encoding="utf-8")
    out = Path(__file__).resolve().parent.parent / "src/einvoice/code_lists.cpp"
    body = "\n".join(array(name, code_list(text, rule)) for name, rule in RULES.items())
    out.write_text(
        "// Written by scripts/make_einvoice_code_lists.py from the code lists of the\n"
        "// EN 16931 CII validation rules (release 1.3.16); do not edit by hand.\n"
        '#include "einvoice/code_lists.h"\n\n#include <algorithm>\n#include <array>\n'
        "#include <cstring>\n\nnamespace {\n\n" + body + "\n"
        "template <std::size_t N>\n"
        "bool contains(const std::array<const char*, N>& codes, const QString& code) {\n"
        "    const QByteArray latin = code.toLatin1();\n"
        "    return std::binary_search(codes.begin(), codes.end(), latin.constData(),\n"
        "                              [](const char* a, const char* b) { return std::strcmp(a, b) < 0; });\n"
        "}\n\n"
        "template <std::size_t N> QStringList listOf(const std::array<const char*, N>& codes) {\n"
        "    QStringList list;\n"
        "    for (const char* code : codes)\n"
        "        list.append(QString::fromLatin1(code));\n"
        "    return list;\n"
        "}\n\n} // namespace\n\n"
        "bool IsCountryCode(const QString& code) {\n    return contains(Countries, code);\n}\n\n"
        "bool IsCurrencyCode(const QString& code) {\n    return contains(Currencies, code);\n}\n\n"
        "bool IsUnitCode(const QString& code) {\n    return contains(Units, code);\n}\n\n"
        "QStringList CountryCodes() {\n    return listOf(Countries);\n}\n\n"
        "QStringList CurrencyCodes() {\n    return listOf(Currencies);\n}\n")


if __name__ == "__main__":
    main()
