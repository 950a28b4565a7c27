#pragma once
// Meshes made in code. Shared() hands out one engine-owned copy per kind (the
// MeshFilter "primitive" field uses it); the builders return new meshes.
//
// Sizes follow the common engine primitives: sphere diameter 1, cube edge 1,
// cylinder and capsule 2 high and 1 across, quad 1 × 1 facing −z (towards a
// default camera), plane 10 × 10 facing up. Pins and the car stand on y = 0.

#include "engine/core/FieldVisitor.h"
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/render/Mesh.h"

namespace engine {

enum class PrimitiveType {
    None = 0,
    Sphere = 1,
    Cube = 2,
    Cylinder = 3,
    Capsule = 4,
    Quad = 5,
    Plane = 6,
    RoundedCube = 7,
    Pin = 8,
    Car = 9,
    Cone = 10,
};

class MeshPrimitives {
public:
    static Mesh* Shared(PrimitiveType type);

    static std::unique_ptr<Mesh> Sphere(int segments = 24, int rings = 16);
    static std::unique_ptr<Mesh> Cube();
    static std::unique_ptr<Mesh> Cylinder(int segments = 32);
    static std::unique_ptr<Mesh> Capsule(int segments = 32, int capRings = 8);
    static std::unique_ptr<Mesh> Quad();
    static std::unique_ptr<Mesh> Plane(int cells = 10);
    static std::unique_ptr<Mesh> Cone(int segments = 32);
    // Edge 1 with edges rounded by radius (0 .. 0.5).
    static std::unique_ptr<Mesh> RoundedCube(float radius = 0.08f, int steps = 3);
    // Turns a profile of (radius, height) points about the y axis; ends with
    // a radius above zero are closed with flat caps.
    static std::unique_ptr<Mesh> Lathe(const std::vector<Vector2>& profile, int segments = 32);
    // A bowling pin 1 high, 0.36 across at its widest, base at y = 0.
    static std::unique_ptr<Mesh> Pin(int segments = 32);
    // A toy car 2 long facing +x, wheels touching y = 0. Sub-mesh 0 is the
    // body, 1 the wheels and windows.
    static std::unique_ptr<Mesh> Car();
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::PrimitiveType, {"None", 0}, {"Sphere", 1}, {"Cube", 2}, {"Cylinder", 3}, {"Capsule", 4},
                  {"Quad", 5}, {"Plane", 6}, {"RoundedCube", 7}, {"Pin", 8}, {"Car", 9}, {"Cone", 10})
