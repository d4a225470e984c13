// Pieces shared by the month and the year report: quoting for JSON and CSV, numbers, and the
// lines that name the log and the settings.
#pragma once

#include <cstdint>
#include <string>

// A JSON string of UTF-8 text: quotes, backslashes and control bytes escaped.
std::string JsonString(const std::string& utf8);
// A CSV field: quoted (quotes doubled) when it holds a comma, a quote or a line end.
std::string CsvString(const std::string& utf8);
std::string N(int64_t v);
// "settings": {...} of the JSON reports.
std::string JsonSettings();
// The text reports' second line: target, basic charge and tax rate.
std::string TextSettings();
