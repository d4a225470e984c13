#include "driver/reportfields.h"

#include <cstdio>

#include "state/state.h"

std::string JsonString(const std::string& utf8) {
    std::string out = "\"";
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

std::string CsvString(const std::string& utf8) {
    if (utf8.find_first_of(",\"\r\n") == std::string::npos) return utf8;
    std::string out = "\"";
    for (char c : utf8) out += c == '"' ? std::string("\"\"") : std::string(1, c);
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
