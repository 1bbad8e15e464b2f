// Names of parameterised test cases, made from a text that tells the case
// apart: letters and digits stay, a sign before a digit and the ".." of a range
// are spelt out, each other run of characters becomes one underscore. The test
// names then say what a case holds and stay the same from run to run.
#pragma once

#include <cctype>
#include <string>
#include <vector>

namespace case_names {

inline std::string from_text(const std::string& text) {
    std::string name;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const unsigned char c = static_cast<unsigned char>(text[k]);
        const bool before_digit = k + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[k + 1])) != 0;
        if (std::isalnum(c) != 0)
            name += static_cast<char>(c);
        else if (k > 0 && std::isalnum(static_cast<unsigned char>(text[k - 1])) != 0 &&
                 text.compare(k, 2, "..") == 0) { // a range a..b
            name += "_to_";
            ++k;
        } else if ((c == '-' || c == '+') && before_digit)
            name += c == '-' ? "minus" : "plus";
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    while (!name.empty() && name.back() == '_')
        name.pop_back();
    return name.empty() ? "empty" : name;
}

inline std::string from_words(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words)
        text += word + " ";
    return from_text(text);
}

} // namespace case_names
