// Pieces shared by the month and the year report: quoting for JSON and CSV, numbers, and the
// lines that name the log and the settings.
#pragma once

#include <cstdint>
#include <string>

// A JSON string of UTF-8 text: quotes, backslashes and control bytes escaped.
std::string JsonString(const std::string& utf8);
// Text for a terminal: each control byte (00h-1Fh, 7Fh) as "?", so that none reaches it.
std::string TextString(const std::string& utf8);
// A CSV field: control bytes as TextString has them, a leading "'" where it would begin a
// spreadsheet formula (=, +, -, @), quoted (quotes doubled) when it holds a comma or a quote.
std::string CsvString(const std::string& utf8);
std::string N(int64_t v);
// "settings": {...} of the JSON reports.
std::string JsonSettings();
// The text reports' second line: target, basic charge and tax rate.
std::string TextSettings();
