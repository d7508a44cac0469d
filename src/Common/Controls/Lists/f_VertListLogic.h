// The cascading list without a window: a choice made in up to four levels
// (an area, a sub-area, a place ...). The owner gives the rows of the
// first level and, for a chosen row, the rows of the next; a level without
// rows ends the choice. Holds the chosen names, the rows and highlighted
// row of each shown column, its scroll position, and what the control's
// and the rows' clicks do.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace kv {

inline constexpr int kVertLevels = 4;
inline constexpr int kVertVisibleRows = 6;

struct TVertLevel {
    std::vector<std::string> Rows;  // sorted
    int Highlighted = -1;
    int Position = 0;  // scrolled pixels
};

// Lines separated by line breaks, sorted case-insensitively in Chinese order.
std::vector<std::string> SortedListLines(const std::string& list);

class TVertListLogic {
public:
    // The rows: texts of lines separated by line breaks.
    std::function<std::string()> OnBlankClick;
    std::function<std::string(const std::string&)> OnListClick1;
    std::function<std::string(const std::string&, const std::string&)> OnListClick2;
    std::function<std::string(const std::string&, const std::string&, const std::string&)> OnListClick3;
    std::function<void(const std::string&, const std::string&, const std::string&, const std::string&)> OnListClick4;
    int ItemHeight = 26;

    const std::string& Name(int level) const { return names_[level]; }
    void SetName(int level, const std::string& name) { names_[level] = name; }
    // The chosen names joined by "/".
    std::string ShownText() const;
    // The clear button shows: the control is active and the names fit the
    // assigned events.
    bool HoldsChoice() const;
    bool Active() const { return active_; }
    bool Dropped() const { return dropped_; }
    int ShownLevels() const { return shownLevels_; }
    const TVertLevel& Level(int level) const { return levels_[level]; }
    bool ScrollBarShown(int level) const { return levels_[level].Rows.size() > kVertVisibleRows; }
    int MaxPosition(int level) const;

    // A click on the control; overClearButton: the pointer is on the button.
    void ControlClick(bool overClearButton);
    void ClickRow(int level, int index);
    // The wheel over a column; true when it scrolled.
    bool Wheel(int level, int delta);
    // Empties the names and closes.
    void ClearChoices();
    // The drop-down lost activation.
    void CloseDropDown();
    // Preloads the first level along the held choice.
    void DoBlankClick();

private:
    void LoadLevel(int level, const std::string& list);
    // Loads a level and highlights the stored name, scrolled into view.
    bool RestoreLevel(int level, const std::string& list);
    void RestoreChoice(const std::string& list);
    std::string NextList(int level, const std::array<std::string, kVertLevels>& path) const;
    bool HasNext(int level) const;
    void EndChoice(const std::array<std::string, kVertLevels>& path, int count);

    std::array<std::string, kVertLevels> names_;
    std::array<TVertLevel, kVertLevels> levels_;
    int shownLevels_ = 0;
    bool active_ = false, dropped_ = false, preloaded_ = false;
};

}  // namespace kv
