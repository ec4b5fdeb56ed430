#pragma once

#include <QTextLayout>

#include <list>
#include <memory>
#include <unordered_map>

namespace platform {

// The layouts of the segments lately shown, so many of them or so many characters at the most:
// the one used least lately goes first, so that those of the rows in view, used at every paint,
// stay and are never laid out anew.
class LayoutCache {
public:
    static constexpr std::size_t layoutsKept = 512;
    static constexpr qsizetype charactersKept = 1 << 20;

    // The layout kept for `segment`, as used just now; null where none is kept.
    const QTextLayout* find(qsizetype segment);
    // Keeps `layout` for `segment`, dropping those used least lately beyond the bounds (but it).
    const QTextLayout& keep(qsizetype segment, std::unique_ptr<QTextLayout> layout);
    void forget(qsizetype segment);
    void clear();

private:
    struct Kept {
        std::unique_ptr<QTextLayout> layout;
        std::list<qsizetype>::iterator use;
    };
    std::unordered_map<qsizetype, Kept> kept_;
    std::list<qsizetype> uses_; // the most lately used first
    qsizetype characters_ = 0;
};

} // namespace platform
