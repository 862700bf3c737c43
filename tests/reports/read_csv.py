#!/usr/bin/env python3
"""Reads a CSV file the way another program would, with Python's csv
module, and prints its rows as JSON (a list of lists of texts)."""
import csv
import json
import sys

with open(sys.argv[1], encoding="utf-8-sig", newline="") as source:
    json.dump(list(csv.reader(source, strict=True)), sys.stdout, ensure_ascii=True)
