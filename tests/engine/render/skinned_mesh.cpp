/*
 * Follows skinned meshes from file to screen. Damaged files built in memory must be refused by the
 * reader with a message naming the file and the fault, and the shipped characters must stand on
 * their own rigs. The rendering tests then share a fixture that makes a fresh world with one
 * figure in it: one poses the rig and compares the GPU's vertices with the same weighted sum done
 * on the CPU, the other compares one pixel of ground with and without the figure's shadow.
 */
#include "engine/render/skinned_mesh.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/animation/humanoid_bones.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/content/content_error.h"
#include "engine/render/camera.h"
#include "engine/render/gl_api.h"
#include "engine/render/gpu_mesh.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/skinning_pass.h"
#include "gl_test_context.h"

namespace Engine {
namespace {

std::string Shipped(const char* body) { return std::string(QF_SOURCE_DIR) + "/content/assets/characters/" + body + ".skinmesh"; }

// A .skinmesh file's bytes, written here so tests can damage them.
struct FileWriter {
    std::vector<unsigned char> bytes;
    // Appends the value's bytes in the machine's own order. The type argument sets the field's
    // width, so Put<std::uint8_t> writes one byte and Put<std::uint32_t> four.
    template <class T>
    void Put(T v) {
        unsigned char raw[sizeof(T)];
        std::memcpy(raw, &v, sizeof(T));
        bytes.insert(bytes.end(), raw, raw + sizeof(T));
    }
};

// The defaults describe a file the reader accepts: one triangle over vertices 0, 1 and 2, each
// bound wholly to bone 3. A broken case changes one field and leaves the rest good.
struct Shape {
    int bones = kHumanBoneCount;
    const char* renamed = nullptr;  ///< Replaces the last bone's name.
    std::uint8_t boneIndex = 3;
    float weight = 1;
    // Used for vertex 0 only; the other two keep x = 1 and x = 2.
    float x = 0;
    std::uint32_t index = 2;
    int triangles = 1;
};

// Each part is led by its count: bones with length-prefixed names and rest positions, then
// vertices of 60 bytes (10 floats, 4 bone indices of a byte, 4 float weights), then the indices.
// The order must match the reader's, or even the undamaged file is refused.
std::vector<unsigned char> File(const Shape& s) {
    FileWriter w;
    const char magic[8] = {'Q', 'F', 'S', 'K', 'I', 'N', '0', '1'};
    w.bytes.insert(w.bytes.end(), magic, magic + 8);
    w.Put<std::uint32_t>(1);
    w.Put<std::uint32_t>(static_cast<std::uint32_t>(s.bones));
    for (int b = 0; b < s.bones; ++b) {
        std::string name = HumanBoneName(static_cast<HumanBone>(b));
        // Renaming the last bone also takes that bone out of the rig, yet the cases expect the
        // unknown or repeated name to be reported, not the missing bone.
        if (b == s.bones - 1 && s.renamed) name = s.renamed;
        w.Put<std::uint8_t>(static_cast<std::uint8_t>(name.size()));
        w.bytes.insert(w.bytes.end(), name.begin(), name.end());
        Vector3 rest = HumanBoneRestPosition(static_cast<HumanBone>(b));
        w.Put(rest.x), w.Put(rest.y), w.Put(rest.z);
    }
    w.Put<std::uint32_t>(3);
    for (int v = 0; v < 3; ++v) {
        // The points (0, 1, 0), (1, 1, 0) and (2, 1, 0) lie on one line, so the triangle has no
        // area; these cases turn on counts, indices and weights, not on shape.
        const float values[10] = {v == 0 ? s.x : static_cast<float>(v), 1, 0, 0, 0, 1, 1, 1, 1, 1};
        for (float f : values) w.Put(f);
        for (std::uint8_t i : {s.boneIndex, std::uint8_t(0), std::uint8_t(0), std::uint8_t(0)}) w.Put(i);
        for (float f : {s.weight, 0.0f, 0.0f, 0.0f}) w.Put(f);
    }
    // Counts indices, not triangles: 3 for one triangle, 0 for none.
    w.Put<std::uint32_t>(static_cast<std::uint32_t>(3 * s.triangles));
    for (int t = 0; t < s.triangles; ++t)
        for (std::uint32_t i : {0u, 1u, s.index}) w.Put(i);
    return w.bytes;
}

TEST(SkinnedMesh, BrokenFilesAreRefusedWithTheFileAndTheFault) {
    const struct {
        const char* name;
        std::function<std::vector<unsigned char>()> bytes;
        const char* message;
    } cases[] = {
        {"cut short", [] { auto b = File({}); b.resize(b.size() - 3); return b; }, "truncated"},
        {"an unknown bone", [] { return File({.renamed = "Tail"}); }, "bone 'Tail' is not a standard humanoid bone"},
        {"a bone twice", [] { return File({.renamed = "Hips"}); }, "bone 'Hips' is listed twice"},
        {"a bone missing", [] { return File({.bones = kHumanBoneCount - 1}); }, "the rig lacks bone 'RightToes'"},
        {"a bone index past the bones", [] { return File({.boneIndex = 40}); }, "vertex 0: bone index 40 is past the bones"},
        {"weights short of one", [] { return File({.weight = 0.5f}); }, "vertex 0: weights add up to 0.5"},
        {"a position that is not a number", [] { return File({.x = std::numeric_limits<float>::quiet_NaN()}); },
         "vertex 0 holds a number that is not finite"},
        {"a triangle past the vertices", [] { return File({.index = 3}); }, "triangle index 3 is past the 3 vertices"},
        {"no triangles", [] { return File({.triangles = 0}); }, "has no triangles"},
        {"bytes after the end", [] { auto b = File({}); b.push_back(1); return b; }, "1 bytes follow the end of the data"},
    };
    // The undamaged file has to pass first; otherwise the refusals below could come from the
    // writer and not from the planted fault.
    EXPECT_NO_THROW((void)SkinnedMesh::Read(File({}), "good.skinmesh"));
    for (const auto& k : cases) {
        try {
            (void)SkinnedMesh::Read(k.bytes(), "assets/characters/Broken.skinmesh");
            // Records the failure without leaving the loop, so one accepted file doesn't hide the
            // cases after it.
            ADD_FAILURE() << k.name << ": accepted";
        } catch (const ContentError& e) {
            const std::string m = e.what();
            // With a start of 0, rfind can match only at the very beginning, so the message must
            // open with the file's path.
            EXPECT_EQ(m.rfind("assets/characters/Broken.skinmesh: ", 0), 0u) << k.name << ": " << m;
            EXPECT_NE(m.find(k.message), std::string::npos) << k.name << ": " << m;
        }
    }
}

TEST(SkinnedMesh, TheCharactersLoadStandingOnTheirOwnRigs) {
    for (const char* body : {"Mother", "Child"}) {
        auto mesh = SkinnedMesh::Load(Shipped(body));
        EXPECT_GT(mesh->vertices.size(), 1000u) << body;
        const float hips = mesh->bindPose[static_cast<int>(HumanBone::Hips)].y;
        const float head = mesh->bindPose[static_cast<int>(HumanBone::Head)].y;
        EXPECT_GT(head, hips) << body;
        // Starts at 0, so height is measured from the figure's origin and not from its lowest
        // vertex.
        float top = 0;
        for (const SkinnedVertex& v : mesh->vertices) top = std::max(top, v.position.y);
        EXPECT_GT(top, head) << body;
    }
    // The child is about two thirds of her mother's height.
    auto top = [](const char* body) {
        float y = 0;
        const auto mesh = SkinnedMesh::Load(Shipped(body));
        for (const SkinnedVertex& v : mesh->vertices) y = std::max(y, v.position.y);
        return y;
    };
    // Passes for ratios from about 0.627 to 0.707.
    EXPECT_NEAR(top("Child") / top("Mother"), 2.0f / 3.0f, 0.04f);
}

class SkinnedRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Testing::GlWindow();
        world = Testing::MakeWorld();
        render = std::make_unique<RenderSystem>();
        world->AddSystem(*render);
        mesh = SkinnedMesh::Load(Shipped("Mother"));
        world->assets().Add("assets/characters/Mother.skinmesh", mesh);
        GameObject& o = world->CreateGameObject("Mother");
        // Inactive until the mesh is assigned, so the component first becomes active with a mesh
        // to build its rig from. The pose test looks for the bones straight after this, before any
        // frame has run.
        o.SetActive(false);
        // Turned and moved so that positions in the object's own space and in the world differ;
        // with neither, the two would be the same numbers.
        o.placement().SetEulerAngles({0, 30, 0});
        o.placement().localPosition = {0.5f, 0, 0.2f};
        skinned = &o.AddComponent<SkinnedMeshRenderer>();
        skinned->Mesh = Ref<SkinnedMesh>(mesh);
        o.SetActive(true);
    }
    void TearDown() override {
        // The world was given the render system by reference, so it goes first. Left to the
        // members' own order, which is the reverse of their declaration, the system would be
        // destroyed before the world.
        world.reset();
        render.reset();
    }
    // Finds the bone by name below the figure and dereferences the result unchecked, so the rig
    // must already exist.
    Transform& Bone(HumanBone b) { return *skinned->placement().Find(HumanBoneName(b)); }

    std::unique_ptr<World> world;
    std::unique_ptr<RenderSystem> render;
    std::shared_ptr<SkinnedMesh> mesh;
    // Owned by the world; dangles once TearDown has reset it.
    SkinnedMeshRenderer* skinned = nullptr;
};

// The compute pass writes what skinning on the CPU gives, for a posed rig.
TEST_F(SkinnedRenderTest, TheGpuPosesEveryVertexAsItsBonesSay) {
    ASSERT_NE(skinned->placement().Find("Hips"), nullptr);  // the rig was built in the mesh's bind pose
    Bone(HumanBone::LeftUpperArm).localRotation = AngleAxis(-70, {0, 0, 1});
    Bone(HumanBone::RightLowerLeg).localRotation = AngleAxis(50, {1, 0, 0});
    Bone(HumanBone::Head).localRotation = AngleAxis(35, {0, 1, 0});
    SkinningPass pass;
    const GpuMesh* posed = skinned->Skin(pass);
    ASSERT_NE(posed, nullptr);
    std::vector<Vertex> gpu(mesh->vertices.size());
    glBindBuffer(GL_ARRAY_BUFFER, posed->vertexBuffer());
    // Copies the posed vertices back from the GPU. They come in the mesh's own order and in Vertex
    // layout, which is what lets gpu[i] be compared with mesh->vertices[i].
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(gpu.size() * sizeof(Vertex)), gpu.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    Matrix4 skin[kHumanBoneCount];
    skinned->BoneMatrices(skin);
    float worst = 0;
    int moved = 0;
    for (std::size_t i = 0; i < gpu.size(); ++i) {
        const SkinnedVertex& v = mesh->vertices[i];
        // Starts from zero, not identity, because the four weighted matrices are summed. The
        // weights add up to one, so the sum still maps w = 1 to 1 and w can be dropped from the
        // result.
        Matrix4 m(0.0f);
        for (int k = 0; k < 4; ++k) m += skin[v.bones[k]] * v.weights[k];
        const Vector3 expected(m * Vector4(v.position, 1));
        worst = std::max(worst, glm::length(gpu[i].position - expected));
        // Adds 1 for a vertex more than 0.05 from where the object's placement alone would put it.
        // Without this count, a rig left in its bind pose would pass the comparison too.
        moved += glm::length(expected - (skinned->placement().ToWorld(v.position))) > 0.05f;
        // A weighted blend of rotations can shorten a normal, so unit length has to be restored
        // after blending.
        ASSERT_LT(std::abs(glm::length(gpu[i].normal) - 1), 1e-3f);
        ASSERT_EQ(gpu[i].color, v.color);
    }
    EXPECT_LT(worst, 1e-4f);
    EXPECT_GT(moved, 100);  // the arm, the shin and the head moved away from the bind pose
    // Inside its bounds.
    skinned->Bounds(const_cast<GpuMesh*>(posed)->boundsMin, const_cast<GpuMesh*>(posed)->boundsMax);
    for (const Vertex& v : gpu) {
        ASSERT_TRUE(glm::all(glm::greaterThanEqual(v.position, posed->boundsMin)));
        ASSERT_TRUE(glm::all(glm::lessThanEqual(v.position, posed->boundsMax)));
    }
}

// The figure is in the view's list as a shadow caster and receiver, and its
// shadow darkens the ground.
TEST_F(SkinnedRenderTest, ASkinnedFigureCastsAShadowOnTheGround) {
    GameObject& ground = world->CreateGameObject("Ground");
    ground.AddComponent<MeshRenderer>().Primitive = PrimitiveType::Plane;
    ground.placement().localScale = {4, 1, 4};
    GameObject& sun = world->CreateGameObject("Sun");
    sun.AddComponent<Light>().ShadowStrength = 1;
    sun.placement().SetEulerAngles({50, 0, 0});  // from behind, shadows fall towards +z
    GameObject& eye = world->CreateGameObject("Camera");
    Camera& camera = eye.AddComponent<Camera>();
    // Looks straight down from a height of 9. Half of the 30 degree field reaches 9 * tan(15°),
    // about 2.4, along z, which keeps both the figure at z = 0.2 and its shadow further along +z
    // in the picture.
    eye.placement().localPosition = {0.5f, 9, 1.2f};
    eye.placement().SetEulerAngles({90, 0, 0});
    camera.FieldOfView = 30;
    camera.ShadowDistance = 12;  // the shadow map spans the little stage, not the default reach
    world->Step(1.0f / 60);
    const RenderList& list = render->CollectView(*world, camera);
    bool found = false;
    // The posed mesh is a separate GpuMesh, so the figure is recognised by its triangle count.
    for (const DrawItem& item : list.items)
        if (item.mesh && item.castShadows && item.receiveShadows && item.mesh->triangles() == static_cast<int>(mesh->indices.size() / 3))
            found = true;
    EXPECT_TRUE(found);
    // The ground behind the figure's chest in the sun's direction: the torso's
    // shadow is wide enough to stay dark through the shadow filter's soft edge.
    const Vector3 chest = Bone(HumanBone::UpperChest).position();
    const Vector3 d = sun.placement().forward();
    // Follows the sun's ray down to y = 0, which needs d.y below zero. At 50 degrees d is about
    // (0, -0.77, 0.64), so a chest at height 1.2 gives a ray 1.57 long that lands 1.0 further
    // along z.
    const Vector3 shade = chest + d * (chest.y / -d.y);
    const Vector2 at = Vector2(camera.ToScreen(shade));
    const auto shaded = Testing::ScreenPixel(static_cast<int>(at.x), static_cast<int>(at.y));
    // The figure stays in the picture and only its shadow goes, so the change at this same pixel
    // is the shadow's doing. The first colour has to be read before the next step redraws the
    // screen.
    skinned->CastShadows = false;
    world->Step(1.0f / 60);
    const auto lit = Testing::ScreenPixel(static_cast<int>(at.x), static_cast<int>(at.y));
    EXPECT_GT(lit.r + lit.g + lit.b, shaded.r + shaded.g + shaded.b + 60)
        << "lit " << lit.r << " " << lit.g << " " << lit.b << ", shaded " << shaded.r << " " << shaded.g << " " << shaded.b;
}

}  // namespace
}  // namespace Engine
