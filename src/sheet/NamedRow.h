#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tilora {

// Whether two words are the same in ASCII, whatever their letter case:
// names typed on the command line or kept in settings match their rows so.
constexpr bool SameWord(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

// A row of a table of named rows (its `name` as typed and kept in settings),
// by its place there; the first row is the default. Self is the class that
// names the rows: it derives from NamedRow<Self, RowType> and gives the
// table as `static std::span<const RowType> Table()`.
template <typename Self, typename RowType>
class NamedRow {
public:
    // The row of that name, matched without regard to case; none for any other text.
    static std::optional<Self> Named(std::string_view name) {
        for (size_t i = 0; i < Count(); ++i) {
            if (SameWord(name, Self::Table()[i].name)) {
                return At(i);
            }
        }
        return std::nullopt;
    }
    // The table's rows in order: At(0) to At(Count() - 1); past the end, the default.
    static size_t Count() { return Self::Table().size(); }
    static Self At(size_t index) {
        Self row;
        row.m_index = static_cast<uint8_t>(index < Count() ? index : 0);
        return row;
    }
    // The names as a list for texts: "bmp4, bmp24, bmp32 or png".
    static std::string NameList() {
        std::string list;
        for (size_t i = 0; i < Count(); ++i) {
            list += i == 0 ? "" : i + 1 == Count() ? " or " : ", ";
            list += Self::Table()[i].name;
        }
        return list;
    }

    const RowType& Row() const { return Self::Table()[m_index]; }
    const char* Name() const { return Row().name; }
    size_t Index() const { return m_index; }
    bool IsDefault() const { return m_index == 0; }
    friend bool operator==(const Self& a, const Self& b) { return a.m_index == b.m_index; }

private:
    uint8_t m_index = 0;
};

}  // namespace tilora
