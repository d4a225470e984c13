/*
 * Builds the strings that the reports are joined from: quoted text, decimal numbers, and the
 * settings as the program's state holds them at the call.
 */
#include "driver/reportfields.h"

#include <cstdio>
#include <string_view>

#include "state/state.h"

std::string JsonString(const std::string& utf8) {
    std::string out = "\"";
    // Unsigned, so that UTF-8 bytes from 80h up don't count as below 0x20 and pass unchanged.
    for (unsigned char c : utf8) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

std::string TextString(const std::string& utf8) {
    std::string out = utf8;
    for (char& c : out)
        if (uint8_t(c) < 0x20 || c == 0x7F) c = '?';
    return out;
}

std::string CsvString(const std::string& utf8) {
    std::string text = TextString(utf8);
    if (!text.empty() && std::string_view("=+-@").find(text[0]) != std::string_view::npos)
        text.insert(0, 1, '\'');
    // Line breaks need no test, being "?" by now; =A,B has become '=A,B and leaves here as
    // "'=A,B".
    if (text.find_first_of(",\"") == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

std::string N(int64_t v) {
    return std::to_string(v);
}

std::string JsonSettings() {
    return "\"settings\": {\"monthlyTarget\": " + N(MonthlyTarget) +
           ", \"basicCharge\": " + N(BasicCharge) + ", \"taxRate\": " + N(TaxRate) + "}";
}

std::string TextSettings() {
    return "target " + N(MonthlyTarget) + " yen, basic charge " + N(BasicCharge) + " yen, tax " +
           N(TaxRate) + " %\n";
}
