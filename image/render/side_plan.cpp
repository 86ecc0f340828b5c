#include "image/render/side_plan.h"

#include <algorithm>

namespace tessvane::render {
namespace {

[[nodiscard]] SourceSpan single(std::uint64_t x, std::uint64_t weight) noexcept {
    return {.first = x, .last = x, .firstWeight = weight};
}

void planCopy(std::uint64_t from, SidePlan& plan) {
    for (std::size_t i = 0; i < plan.spans.size(); ++i) {
        plan.spans[i] = single(from + i, 1);
    }
}

// Colour-on-colour: the source pixel under the target pixel's centre, (t + 1/2) × source /
// target, so pixels are dropped when the side shrinks and repeated when it grows.
void planDropPixels(std::uint64_t source, std::uint64_t target, std::uint64_t from, SidePlan& plan) {
    for (std::size_t i = 0; i < plan.spans.size(); ++i) {
        const std::uint64_t t = from + i;
        plan.spans[i] = single(std::min((2 * t + 1) * source / (2 * target), source - 1), 1);
    }
}

// Area means by overlap: with a unit in which both are whole, target pixel t covers
// [t × targetLength, (t + 1) × targetLength) and source pixel x covers [x × sourceLength,
// (x + 1) × sourceLength). Each source pixel weighs what it shares with the target pixel, and
// the weights add up to targetLength, the divisor.
void planOverlaps(std::uint64_t targetLength, std::uint64_t sourceLength, std::uint64_t from, SidePlan& plan) {
    plan.divisor = targetLength;
    for (std::size_t i = 0; i < plan.spans.size(); ++i) {
        const std::uint64_t begin = (from + i) * targetLength;
        const std::uint64_t end = begin + targetLength;
        SourceSpan& span = plan.spans[i];
        span.first = begin / sourceLength;
        span.last = (end - 1) / sourceLength;
        span.middleWeight = sourceLength;
        if (span.first == span.last) {
            span.firstWeight = targetLength;
        } else {
            span.firstWeight = (span.first + 1) * sourceLength - begin;
            span.lastWeight = end - span.last * sourceLength;
        }
    }
}

// Shrinking: measured in 1 / (source × target) of the side, target pixel t covers [t × source,
// (t + 1) × source) and source pixel x covers [x × target, (x + 1) × target), so every overlap
// is a whole number and a whole source pixel weighs `target`.
void planAreaMeans(std::uint64_t source, std::uint64_t target, std::uint64_t from, SidePlan& plan) {
    planOverlaps(source, target, from, plan);
}

// Growing: the target pixel's centre lies at (2t + 1) × source / (2 target) − 1/2 source
// pixels, between two source centres; in units of 1 / (2 target) that is a whole number.
// Beyond the outermost centres the edge pixel holds.
void planInterpolation(std::uint64_t source, std::uint64_t target, std::uint64_t from, SidePlan& plan) {
    plan.divisor = 2 * target;
    for (std::size_t i = 0; i < plan.spans.size(); ++i) {
        SourceSpan& span = plan.spans[i];
        const std::uint64_t centre = (2 * (from + i) + 1) * source;
        if (centre <= target) {
            span = single(0, plan.divisor);
            continue;
        }
        const std::uint64_t position = centre - target;
        const std::uint64_t x = position / plan.divisor;
        const std::uint64_t fraction = position % plan.divisor;
        if (x + 1 >= source || fraction == 0) {
            span = single(std::min(x, source - 1), plan.divisor);
        } else {
            span = {.first = x, .last = x + 1, .firstWeight = plan.divisor - fraction, .lastWeight = fraction};
        }
    }
}

// Shrinking a reduced side: measured in 1 / target of a natural pixel, target pixel t covers
// [t × natural, (t + 1) × natural) and source pixel x covers [x × denominator × target,
// (x + 1) × denominator × target), cut at natural × target for the last one, which no target
// pixel reaches beyond.
void planReducedAreaMeans(std::uint64_t natural, std::uint64_t denominator, std::uint64_t target, std::uint64_t from,
                          SidePlan& plan) {
    planOverlaps(natural, denominator * target, from, plan);
}

}  // namespace

SidePlan planReducedSide(std::uint64_t natural, std::uint64_t denominator, std::uint64_t target, std::uint64_t from,
                         std::uint64_t to, StretchQuality quality) {
    const std::uint64_t source = (natural + denominator - 1) / denominator;
    if (target >= source) {
        return planSide(source, target, from, to, quality);  // not shrunk: nothing to measure finer
    }
    SidePlan plan;
    plan.spans.resize(static_cast<std::size_t>(to - from));
    if (quality == StretchQuality::dropPixels) {
        // The natural pixel under the target pixel's centre, then the source pixel holding it.
        for (std::size_t i = 0; i < plan.spans.size(); ++i) {
            const std::uint64_t x = std::min((2 * (from + i) + 1) * natural / (2 * target), natural - 1);
            plan.spans[i] = single(std::min(x / denominator, source - 1), 1);
        }
    } else {
        planReducedAreaMeans(natural, denominator, target, from, plan);
    }
    return plan;
}

SidePlan planSide(std::uint64_t source, std::uint64_t target, std::uint64_t from, std::uint64_t to,
                  StretchQuality quality) {
    SidePlan plan;
    plan.spans.resize(static_cast<std::size_t>(to - from));
    if (source == target) {
        planCopy(from, plan);
    } else if (quality == StretchQuality::dropPixels) {
        planDropPixels(source, target, from, plan);
    } else if (target < source) {
        planAreaMeans(source, target, from, plan);
    } else {
        planInterpolation(source, target, from, plan);
    }
    return plan;
}

}  // namespace tessvane::render
