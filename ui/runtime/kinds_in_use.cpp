/*
 * Keeps the application's kind entries in one function-local vector that useControlKinds replaces
 * wholesale. findKind scans it in order and returns the first entry whose kind compares equal, or
 * null.
 */
#include "ui/runtime/kinds_in_use.h"

#include <algorithm>
#include <vector>

namespace tessvane::ui {
namespace {

std::vector<KindEntry>& kindsInUse() {
    static std::vector<KindEntry> kinds;
    return kinds;
}

}  // namespace

void useControlKinds(std::span<const KindEntry> kinds) { kindsInUse().assign(kinds.begin(), kinds.end()); }

const KindEntry* findKind(ControlKind kind) noexcept {
    const std::vector<KindEntry>& kinds = kindsInUse();
    const auto found =
        std::find_if(kinds.begin(), kinds.end(), [kind](const KindEntry& entry) { return entry.kind == kind; });
    return found != kinds.end() ? &*found : nullptr;
}

}  // namespace tessvane::ui
