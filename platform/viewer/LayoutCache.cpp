#include "platform/viewer/LayoutCache.h"

namespace platform {

const QTextLayout* LayoutCache::find(qsizetype segment) {
    const auto at = kept_.find(segment);
    if (at == kept_.end())
        return nullptr;
    uses_.splice(uses_.begin(), uses_, at->second.use);
    return at->second.layout.get();
}

const QTextLayout& LayoutCache::keep(qsizetype segment, std::unique_ptr<QTextLayout> layout) {
    forget(segment);
    characters_ += layout->text().size();
    uses_.push_front(segment);
    const QTextLayout& kept = *(kept_[segment] = {std::move(layout), uses_.begin()}).layout;
    while (kept_.size() > 1 && (kept_.size() > layoutsKept || characters_ > charactersKept))
        forget(uses_.back());
    return kept;
}

void LayoutCache::forget(qsizetype segment) {
    const auto at = kept_.find(segment);
    if (at == kept_.end())
        return;
    characters_ -= at->second.layout->text().size();
    uses_.erase(at->second.use);
    kept_.erase(at);
}

void LayoutCache::clear() {
    kept_.clear();
    uses_.clear();
    characters_ = 0;
}

} // namespace platform
