/*
 * Cuts an outline into convex pieces, by clipping ears when it cannot be kept whole. Build first
 * turns the outline counter-clockwise, because the convexity, ear and inside tests all read a
 * positive cross product as a left turn. Pieces pass through AddPiece, which drops unusable ones
 * and appends the rest to one flat vertex list, with starts_ and counts_ as parallel indexes into
 * it. Spans handed out by piece() point into that list, so another Build invalidates them.
 */
#include "engine/box2d/ConvexPieces.h"

#include <algorithm>

namespace engine::box2d {

namespace {

constexpr float kMinArea = 1e-5f;

float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) {
    return b2Cross(a - o, b - o);
}

// Shoelace sum, positive for counter-clockwise corners: (0,0), (2,0), (0,2) adds 0 + 4 + 0 and
// gives 2.
float SignedArea(std::span<const b2Vec2> points) {
    float twice = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const b2Vec2 a = points[i];
        const b2Vec2 b = points[(i + 1) % points.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

// Counter-clockwise outline assumed.
bool IsConvex(std::span<const b2Vec2> points) {
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Three corners in line give zero and still pass as convex.
        if (Cross(points[i], points[(i + 1) % n], points[(i + 2) % n]) < 0) {
            return false;
        }
    }
    return true;
}

// Needs a, b, c counter-clockwise. Points on an edge count as inside.
bool InsideTriangle(b2Vec2 p, b2Vec2 a, b2Vec2 b, b2Vec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

bool IsUsablePolygon(std::span<const b2Vec2> corners) {
    if (corners.size() < 3 || corners.size() > b2_maxPolygonVertices) {
        return false;
    }
    // Box2D welds corners closer than half a slop; it must keep at least three.
    const float weld = 0.5f * b2_linearSlop;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        for (std::size_t j = i + 1; j < corners.size(); ++j) {
            if (b2DistanceSquared(corners[i], corners[j]) < weld * weld) {
                return false;
            }
        }
    }
    return std::abs(SignedArea(corners)) > kMinArea;
}

void ConvexPieces::AddPiece(std::span<const b2Vec2> corners) {
    if (!IsUsablePolygon(corners)) {
        return;
    }
    // The start must be read before the insert below moves the end.
    starts_.push_back(int(vertices_.size()));
    counts_.push_back(int(corners.size()));
    vertices_.insert(vertices_.end(), corners.begin(), corners.end());
}

void ConvexPieces::Build(std::span<const b2Vec2> polygon) {
    vertices_.clear();
    starts_.clear();
    counts_.clear();
    outline_.assign(polygon.begin(), polygon.end());
    if (outline_.size() < 3) {
        return;
    }
    if (SignedArea(outline_) < 0) {
        std::reverse(outline_.begin(), outline_.end());
    }
    if (outline_.size() <= b2_maxPolygonVertices && IsConvex(outline_)) {
        AddPiece(outline_);
        return;
    }
    // Ear clipping: small outlines, so the quadratic search is fine.
    remaining_.resize(outline_.size());
    for (std::size_t i = 0; i < remaining_.size(); ++i) {
        remaining_[i] = int(i);
    }
    // Bounds the search when no ear turns up: six corners get at most 36 passes.
    std::size_t guard = remaining_.size() * remaining_.size();
    std::size_t i = 0;
    while (remaining_.size() > 3 && guard-- > 0) {
        const std::size_t n = remaining_.size();
        const b2Vec2 a = outline_[remaining_[(i + n - 1) % n]];
        const b2Vec2 b = outline_[remaining_[i % n]];
        const b2Vec2 c = outline_[remaining_[(i + 1) % n]];
        bool ear = Cross(a, b, c) > 0;
        for (std::size_t k = 0; ear && k < n; ++k) {
            const int index = remaining_[k];
            const b2Vec2 p = outline_[index];
            // The ear's own corners are skipped by index, since the inclusive test would find them
            // inside.
            if (index != remaining_[(i + n - 1) % n] && index != remaining_[i % n] &&
                index != remaining_[(i + 1) % n] && InsideTriangle(p, a, b, c)) {
                ear = false;
            }
        }
        if (ear) {
            const b2Vec2 triangle[3] = {a, b, c};
            AddPiece(triangle);
            // The modulo is needed because i grows past n: with n = 5 and i = 6, position 1 is
            // erased.
            remaining_.erase(remaining_.begin() + std::ptrdiff_t(i % n));
        } else {
            ++i;
        }
    }
    if (remaining_.size() == 3) {
        const b2Vec2 triangle[3] = {outline_[remaining_[0]], outline_[remaining_[1]],
                                    outline_[remaining_[2]]};
        AddPiece(triangle);
    }
}

}  // namespace engine::box2d
