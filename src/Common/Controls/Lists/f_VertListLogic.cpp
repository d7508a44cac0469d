#include "f_VertListLogic.h"

#include <QCollator>
#include <QLocale>
#include <QString>
#include <algorithm>

namespace kv {

std::vector<std::string> SortedListLines(const std::string& list) {
    std::vector<std::string> rows;
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find('\n', start);
        if (end == std::string::npos) end = list.size();
        std::string line = list.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) rows.push_back(line);
        start = end + 1;
    }
    QCollator collator{QLocale(QLocale::Chinese, QLocale::China)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(rows.begin(), rows.end(), [&](const std::string& a, const std::string& b) {
        return collator.compare(QString::fromStdString(a), QString::fromStdString(b)) < 0;
    });
    return rows;
}

std::string TVertListLogic::ShownText() const {
    std::string text;
    for (const std::string& n : names_)
        if (!n.empty()) text += (text.empty() ? "" : "/") + n;
    return text;
}

bool TVertListLogic::HoldsChoice() const {
    if (!active_ || names_[0].empty() || !OnBlankClick) return false;
    const bool l1 = bool(OnListClick1), l2 = bool(OnListClick2), l3 = bool(OnListClick3);
    if (!l1 && !l2 && !l3) return true;
    if (l1 && !l2 && !l3) return true;
    if (l1 && l2 && !l3) return names_[2].empty() || !names_[1].empty();
    if (l1 && l2 && l3) {
        bool gap = false;
        for (const std::string& n : names_) {
            if (n.empty()) gap = true;
            else if (gap) return false;
        }
        return true;
    }
    return false;
}

int TVertListLogic::MaxPosition(int level) const {
    const int rows = static_cast<int>(levels_[level].Rows.size());
    return std::max(0, (rows - kVertVisibleRows) * ItemHeight);
}

void TVertListLogic::LoadLevel(int level, const std::string& list) {
    levels_[level].Rows = SortedListLines(list);
    levels_[level].Position = 0;
    for (int i = level; i < kVertLevels; ++i) levels_[i].Highlighted = -1;
    for (int i = level + 1; i < kVertLevels; ++i) levels_[i] = TVertLevel{};
    shownLevels_ = level + 1;
}

bool TVertListLogic::RestoreLevel(int level, const std::string& list) {
    LoadLevel(level, list);
    TVertLevel& l = levels_[level];
    const auto found = std::find(l.Rows.begin(), l.Rows.end(), names_[level]);
    if (found == l.Rows.end()) return false;
    l.Highlighted = static_cast<int>(found - l.Rows.begin());
    if (l.Highlighted >= kVertVisibleRows) l.Position = std::min((l.Highlighted - 5) * ItemHeight, MaxPosition(level));
    return true;
}

std::string TVertListLogic::NextList(int level, const std::array<std::string, kVertLevels>& p) const {
    switch (level) {
        case 0: return OnListClick1 ? OnListClick1(p[0]) : std::string();
        case 1: return OnListClick2 ? OnListClick2(p[0], p[1]) : std::string();
        case 2: return OnListClick3 ? OnListClick3(p[0], p[1], p[2]) : std::string();
        default: return {};
    }
}

bool TVertListLogic::HasNext(int level) const {
    return (level == 0 && OnListClick1) || (level == 1 && OnListClick2) || (level == 2 && OnListClick3);
}

void TVertListLogic::RestoreChoice(const std::string& list) {
    if (!RestoreLevel(0, list)) return;
    for (int level = 1; level < kVertLevels && !names_[level].empty(); ++level) {
        const std::string rows = NextList(level - 1, names_);
        if (SortedListLines(rows).empty() || !RestoreLevel(level, rows)) return;
    }
}

void TVertListLogic::ControlClick(bool overClearButton) {
    active_ = true;
    if (HoldsChoice() && dropped_ && overClearButton) return ClearChoices();
    if (dropped_) {
        dropped_ = false, active_ = false;
        return;
    }
    if (HoldsChoice()) {
        if (preloaded_) {
            dropped_ = true;
            return;
        }
        const std::string list = OnBlankClick();
        if (SortedListLines(list).empty()) return;
        RestoreChoice(list);
        dropped_ = true;
        return;
    }
    if (!OnBlankClick) return;
    const std::string list = OnBlankClick();
    if (SortedListLines(list).empty()) return;
    LoadLevel(0, list);
    dropped_ = true;
}

void TVertListLogic::EndChoice(const std::array<std::string, kVertLevels>& path, int count) {
    for (int i = 0; i < kVertLevels; ++i) names_[i] = i < count ? path[i] : std::string();
    dropped_ = false, active_ = false;
    preloaded_ = false;
}

void TVertListLogic::ClickRow(int level, int index) {
    if (level < 0 || level >= shownLevels_ || index < 0 || index >= static_cast<int>(levels_[level].Rows.size()))
        return;
    std::array<std::string, kVertLevels> path;
    for (int i = 0; i < level; ++i)
        if (levels_[i].Highlighted >= 0) path[i] = levels_[i].Rows[levels_[i].Highlighted];
    path[level] = levels_[level].Rows[index];
    if (level == kVertLevels - 1) {
        if (OnListClick4) OnListClick4(path[0], path[1], path[2], path[3]);
        return EndChoice(path, kVertLevels);
    }
    const std::string list = HasNext(level) ? NextList(level, path) : std::string();
    if (SortedListLines(list).empty()) return EndChoice(path, level + 1);
    if (levels_[level].Highlighted == index) return;
    levels_[level].Highlighted = index;
    LoadLevel(level + 1, list);
}

bool TVertListLogic::Wheel(int level, int delta) {
    if (level < 0 || level >= shownLevels_ || !ScrollBarShown(level)) return false;
    TVertLevel& l = levels_[level];
    const int to = std::clamp(l.Position - delta / 20, 0, MaxPosition(level));
    if (to == l.Position) return false;
    l.Position = to;
    return true;
}

void TVertListLogic::ClearChoices() {
    names_ = {};
    dropped_ = false, active_ = false;
}

void TVertListLogic::CloseDropDown() { dropped_ = false, active_ = false; }

void TVertListLogic::DoBlankClick() {
    if (!OnBlankClick) return;
    const std::string list = OnBlankClick();
    if (SortedListLines(list).empty()) return;
    RestoreChoice(list);
    preloaded_ = true;
}

}  // namespace kv
