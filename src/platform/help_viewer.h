#pragma once

#include <functional>

// Context ids of the help topics.
namespace HelpTopic {
inline constexpr int Contents = 1;
inline constexpr int QuickStart = 7;
inline constexpr int InvoiceHeader = 8;
inline constexpr int FirstUse = 10;
inline constexpr int CustomerList = 20;
inline constexpr int ProductList = 21;
inline constexpr int FindInvoices = 30;
inline constexpr int SalesJournal = 31;
inline constexpr int ProfitAnalysis = 32;
inline constexpr int Settings = 40;
inline constexpr int ListEditor = 41;
inline constexpr int EmailFontHint = 45;
inline constexpr int EInvoices = 50;
} // namespace HelpTopic

// The program's help, opened at a numeric context id.
class HelpViewer {
public:
    virtual ~HelpViewer() = default;

    // Shows the help window (one, non-modal) at the topic; an unknown id
    // shows the contents.
    virtual void showTopic(int contextId) = 0;

    // While the quick start topic is shown, the help window offers the tick
    // box "Show this page when Velloran starts", ticked as `shownAtStart`
    // says; `changed` is told each choice the user makes.
    virtual void offerStartPageChoice(bool shownAtStart, std::function<void(bool)> changed) = 0;
};
