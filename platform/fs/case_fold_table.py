#!/usr/bin/env python3
"""Writes case_fold_table.cpp: the simple case folding of the Basic Multilingual Plane.

A character folds to the one character its case folding gives; where that folding is longer than
one character, to its one-character lower case, if it has one (so U+1E9E folds to U+00DF, while
U+0130 keeps its form). Runs of characters with the same offset, one after another or every second
one, become one range. Run it again when Python's Unicode tables move on:
    python3 platform/fs/case_fold_table.py > platform/fs/case_fold_table.cpp
"""
import unicodedata


def foldings():
    for c in range(0x10000):
        if 0xD800 <= c <= 0xDFFF:
            continue
        ch = chr(c)
        folded = ch.casefold()
        if len(folded) != 1:
            folded = ch.lower()
            if len(folded) != 1:
                continue
        if folded != ch and ord(folded) < 0x10000:
            yield c, ord(folded) - c


def ranges():
    runs = []
    for c, delta in foldings():
        if runs and runs[-1]["delta"] == delta:
            run = runs[-1]
            if run["last"] == run["first"] and c - run["first"] in (1, 2):
                run["stride"] = c - run["first"]
                run["last"] = c
                continue
            if run["last"] != run["first"] and c == run["last"] + run["stride"]:
                run["last"] = c
                continue
        runs.append({"first": c, "last": c, "stride": 1, "delta": delta})
    return runs


def main():
    print("// Written by case_fold_table.py from the Unicode %s tables; do not edit by hand." % unicodedata.unidata_version)
    print('#include "platform/fs/case_fold_table.h"')
    print()
    print("namespace fs {")
    print("namespace {")
    print()
    print("constexpr FoldRange kRanges[] = {")
    for run in ranges():
        print("    {0x%04X, 0x%04X, %d, %d}," % (run["first"], run["last"], run["stride"], run["delta"]))
    print("};")
    print()
    print("}  // namespace")
    print()
    print("std::span<const FoldRange> CaseFoldRanges() { return kRanges; }")
    print()
    print("}  // namespace fs")


main()
