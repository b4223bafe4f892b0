#pragma once

#include <span>
#include <vector>

#include <box2d/box2d.h>

namespace engine::box2d {

// Convex pieces of a simple polygon that Box2D accepts as polygon shapes: the polygon itself
// when it is convex with at most b2_maxPolygonVertices corners, else its triangles. Pieces too
// small for Box2D are dropped. The buffers keep their capacity between calls.
class ConvexPieces {
public:
    void Build(std::span<const b2Vec2> polygon);
    int count() const { return int(counts_.size()); }
    std::span<const b2Vec2> piece(int index) const {
        return {vertices_.data() + starts_[index], std::size_t(counts_[index])};
    }

private:
    void AddPiece(std::span<const b2Vec2> corners);
    std::vector<b2Vec2> outline_;
    std::vector<int> remaining_;
    std::vector<b2Vec2> vertices_;
    std::vector<int> starts_;
    std::vector<int> counts_;
};

// True when Box2D can build a polygon from these corners without degenerating.
bool IsUsablePolygon(std::span<const b2Vec2> corners);

}  // namespace engine::box2d
