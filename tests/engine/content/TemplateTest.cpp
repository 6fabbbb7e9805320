/*
 * Tests how JSON object descriptions become templates and how templates and live objects are
 * copied into the game's world. Probe, Shape and Circle are registered under names that the JSON
 * uses, and they count the calls made on them, so a test can tell a prototype that was only filled
 * in from a copy that ran. Most cases write a prefab file through content_ and then load it
 * through the "prefabs" bundle; the error, depth and rotation cases pass parsed JSON straight to
 * ObjectTemplate::FromJson. Refusals are checked by a null result together with the text in the
 * fixture's log_. The last test works on the component registry itself, whose state is shared by
 * the whole program.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <glm/gtc/epsilon.hpp>

#include "engine/content/Assets.h"
#include "engine/content/BundleDownloader.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Instantiate.h"
#include "engine/content/ObjectTemplate.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestContent.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

// A component with a field of every kind, recording what its engine calls saw.
class Probe : public engine::Component {
  public:
    void Awake() override {
        ++awakes;
        // The whole copy, fields included, exists before any Awake.
        partnerSpeedAtAwake = partner ? partner->speed : -1.0f;
    }
    void OnEnable() override { ++enables; }

    float speed = 1.0f;
    int count = 0;
    std::uint8_t small = 0;
    bool flag = false;
    std::string label;
    Vector3 offset{0.0f};
    std::vector<int> list;
    // Template JSON gives a reference as a path from the object that holds the component:
    // "Body/Hand" walks down the children and "." is the object itself. The field's class decides
    // whether the transform, the object or one of its components is stored.
    engine::Ref<engine::Transform> hand;
    engine::Ref<SceneObject> target;
    engine::Ref<Probe> partner;
    // Holds another template's root, named in JSON by its asset name; unlike the Ref fields it is
    // shared between copies.
    std::shared_ptr<SceneObject> spawn;
    int awakes = 0;
    int enables = 0;
    // Stays at -2 if Awake never ran and becomes -1 if it ran without a partner, so neither can be
    // mistaken for a speed that was read.
    float partnerSpeedAtAwake = -2.0f;
};

// The names given here are the keys the JSON must use. The counters and partnerSpeedAtAwake are
// not listed, so a description cannot set them.
STONETOWER_COMPONENT(Probe, c) {
    c.Field("speed", &Probe::speed)
        .Field("count", &Probe::count)
        .Field("small", &Probe::small)
        .Field("flag", &Probe::flag)
        .Field("label", &Probe::label)
        .Field("offset", &Probe::offset)
        .Field("list", &Probe::list)
        .Field("hand", &Probe::hand)
        .Field("target", &Probe::target)
        .Field("partner", &Probe::partner)
        .Field("spawn", &Probe::spawn);
}

// Abstract, yet registered, so that Circle can inherit the radius field; a template that names
// Shape itself is refused.
class Shape : public engine::Component {
  public:
    virtual float Area() const = 0;
    float radius = 0.0f;
};

STONETOWER_COMPONENT(Shape, c) {
    c.Field("radius", &Shape::radius);
}

class Circle : public Shape {
  public:
    float Area() const override { return 3.14159f * radius * radius; }
    Vector3 GetCenter() const { return center_; }
    // Counts its calls so that a test can see that a copy's center was set through here, and just
    // once.
    void SetCenter(const Vector3& center) {
        center_ = center;
        ++sets;
    }
    int sets = 0;

  private:
    Vector3 center_{0.0f};
};

// Base<Shape> brings in "radius", while "center" goes through the getter and setter because
// center_ is private.
STONETOWER_COMPONENT(Circle, c) {
    c.Base<Shape>().Property("center", &Circle::GetCenter, &Circle::SetCenter);
}

// Added by code only: copies go without it.
class Unregistered : public engine::Component {};

// The top object has no "name" and takes it from the asset. Hand's Probe has speed 9, unlike the
// default 1 and the root's 2.5, so a test can tell which Probe a partner reference reached. Body
// has no components, and Hidden carries a Probe under an inactive object.
constexpr const char* kUnit = R"({
  "layer": 3, "tag": "hero", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
  "components": [
    {"component": "Probe", "speed": 2.5, "count": -7, "small": 200, "flag": true, "label": "中文",
     "offset": [0.5, 0, -1], "list": [3, 1, 2], "hand": "Body/Hand", "target": ".", "partner": "Body/Hand"},
    {"component": "Circle", "enabled": false, "radius": 0.4, "center": [0, 1, 0]}
  ],
  "children": [
    {"name": "Body", "position": [0, 1, 0], "children": [
      {"name": "Hand", "components": [{"component": "Probe", "speed": 9}]}]},
    {"name": "Hidden", "active": false, "components": [{"component": "Probe"}]}
  ]
})";

class TemplateTest : public testing_support::EngineFixture {
  protected:
    // Gives null both when the bundle does not open and when the asset is refused, so tests of
    // refusals also check the log. The file must be written before this is called.
    std::shared_ptr<engine::ObjectTemplate> Load(const char* name) {
        auto bundle = engine::BundleDownloader::Current().OpenNow("prefabs");
        return bundle ? bundle->LoadAsset<engine::ObjectTemplate>(name) : nullptr;
    }

    testing_support::TestContent content_;
};

TEST_F(TemplateTest, ThePrototypeCanBeReadButItsComponentsNeverRun) {
    content_.Write("prefabs/Unit.prefab.json", kUnit);
    // The lower-case name still finds Unit.prefab.json, and the root keeps the file's spelling,
    // "Unit".
    auto tpl = Load("unit");
    ASSERT_NE(tpl, nullptr);
    SceneObject& root = tpl->Root();
    EXPECT_EQ(root.GetName(), "Unit");
    EXPECT_EQ(root.GetLayer(), 3);
    EXPECT_EQ(root.GetTag(), "hero");
    EXPECT_EQ(root.GetTransform().GetLocalPosition(), Vector3(1, 2, 3));
    EXPECT_NEAR(root.GetTransform().GetLocalEulerAngles().y, 90.0f, 1e-3f);

    const Probe* probe = root.GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->speed, 2.5f);
    EXPECT_EQ(probe->count, -7);
    // 200 fits an unsigned byte but not a signed one, so a conversion through a signed byte would
    // show up here.
    EXPECT_EQ(probe->small, 200);
    EXPECT_TRUE(probe->flag);
    EXPECT_EQ(probe->label, "中文");
    EXPECT_EQ(probe->list, (std::vector<int>{3, 1, 2}));
    // The path was resolved inside the prototype's own tree, although that tree is not part of the
    // game's world.
    EXPECT_EQ(probe->hand.Get(), root.GetTransform().Find("Body/Hand"));
    EXPECT_EQ(probe->target.Get(), &root);
    EXPECT_EQ(probe->partner->speed, 9.0f);
    // A field inherited from the base class, and one behind a setter.
    const Circle* circle = root.GetComponent<Circle>();
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->radius, 0.4f);
    EXPECT_EQ(circle->GetCenter(), Vector3(0, 1, 0));
    EXPECT_FALSE(circle->IsEnabled());
    EXPECT_FALSE(root.GetTransform().Find("Hidden")->GetObject().ActiveSelf());
    // Inert: nothing ran, and the game's world does not see the prototype.
    EXPECT_EQ(probe->awakes + probe->enables + probe->partner->awakes, 0);
    EXPECT_EQ(World().Find("Unit"), nullptr);
    // The same template again is the same prototype.
    EXPECT_EQ(Load("UNIT"), tpl);
    // Asking for the asset as a SceneObject gives the prototype's root itself, not a copy of it.
    EXPECT_EQ(engine::Assets::Load<SceneObject>("Unit").get(), &root);
}

TEST_F(TemplateTest, ACopyIsWholeBeforeAwakeAndItsReferencesPointIntoTheCopy) {
    content_.Write("prefabs/Unit.prefab.json", kUnit);
    auto tpl = Load("Unit");
    ASSERT_NE(tpl, nullptr);
    SceneObject* copy = engine::Instantiate(tpl->Root());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(&copy->GetWorld(), &World());
    EXPECT_EQ(World().Find("Unit"), copy);

    Probe* probe = copy->GetComponent<Probe>();
    engine::Transform* hand = copy->GetTransform().Find("Body/Hand");
    ASSERT_NE(hand, nullptr);
    // These compare addresses within the copy: a reference carried over unchanged would still
    // point at the prototype's Hand and fail, even though the values there are equal.
    EXPECT_EQ(probe->hand.Get(), hand);
    EXPECT_EQ(probe->target.Get(), copy);
    EXPECT_EQ(probe->partner.Get(), hand->GetObject().GetComponent<Probe>());
    EXPECT_EQ(probe->list, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(probe->offset, Vector3(0.5f, 0, -1));
    EXPECT_EQ(copy->GetLayer(), 3);
    EXPECT_EQ(copy->GetTag(), "hero");
    EXPECT_EQ(copy->GetTransform().GetLocalScale(), Vector3(2, 2, 2));

    EXPECT_EQ(probe->awakes, 1);
    EXPECT_EQ(probe->enables, 1);
    // 9 is the speed from Hand's JSON. Had the root been awoken before Hand was built and filled,
    // this would be the default 1, or -1 without a partner.
    EXPECT_EQ(probe->partnerSpeedAtAwake, 9.0f);
    // A disabled component is awoken but not enabled; one under an inactive child waits.
    Circle* circle = copy->GetComponent<Circle>();
    EXPECT_FALSE(circle->IsEnabled());
    // One call means the copy got its center through the setter, and only once.
    EXPECT_EQ(circle->sets, 1);
    EXPECT_EQ(circle->radius, 0.4f);
    Probe* hidden = copy->GetTransform().Find("Hidden")->GetObject().GetComponent<Probe>();
    EXPECT_EQ(hidden->awakes, 0);
    // Copying leaves the prototype inert: the Awake above ran on the copy alone.
    EXPECT_EQ(tpl->Root().GetComponent<Probe>()->awakes, 0);
}

TEST_F(TemplateTest, CopiesOfLiveObjectsKeepOutsideReferencesAndFollowTheirParent) {
    SceneObject* outside = World().CreateObject("Outside");
    SceneObject* holder = World().CreateObject("Holder");
    holder->GetTransform().SetPosition(Vector3(10, 0, 0));
    SceneObject* original = World().CreateObject("Original", &holder->GetTransform());
    original->GetTransform().SetLocalPosition(Vector3(1, 0, 0));
    Probe* probe = original->AddComponent<Probe>();
    // One reference leaves the copied tree and one stays within it: the first must be kept as it
    // is, the second must be moved to the copy.
    probe->target = outside;
    probe->partner = probe;
    original->AddComponent<Unregistered>();

    SceneObject* parent = World().CreateObject("Parent");
    parent->GetTransform().SetPosition(Vector3(0, 5, 0));
    struct Case {
        engine::Transform* parent;
        bool worldPositionStays;
        Vector3 position;
    };
    // The original is at local (1, 0, 0) under a holder at (10, 0, 0), so at (11, 0, 0) in the
    // world. Without a parent the copy keeps that world place. Under the parent at (0, 5, 0) it
    // either keeps its local position, giving (1, 5, 0), or, with worldPositionStays, remains at
    // (11, 0, 0).
    for (const Case& c :
         {Case{nullptr, false, Vector3(11, 0, 0)}, Case{&parent->GetTransform(), false, Vector3(1, 5, 0)},
          Case{&parent->GetTransform(), true, Vector3(11, 0, 0)}}) {
        SceneObject* copy = engine::Instantiate(*original, c.parent, c.worldPositionStays);
        EXPECT_EQ(copy->GetTransform().GetParent(), c.parent);
        EXPECT_TRUE(glm::all(glm::epsilonEqual(copy->GetTransform().GetPosition(), c.position, 1e-5f)));
        Probe* copied = copy->GetComponent<Probe>();
        EXPECT_EQ(copied->target.Get(), outside);
        EXPECT_EQ(copied->partner.Get(), copied);
        EXPECT_EQ(copy->GetComponent<Unregistered>(), nullptr);
    }
    // The unregistered component is left out with a warning, and the rest of the object is still
    // copied.
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "is not a registered component class"));
}

TEST_F(TemplateTest, AnInactiveCopyRunsNothingUntilActivatedAndAComponentCopyFindsItsCounterpart) {
    SceneObject* original = World().CreateObject("Original");
    original->AddComponent<Probe>()->label = "first";
    Probe* second = original->AddComponent<Probe>();
    second->label = "second";

    // Only the copy is switched off; its Awake is put off until SetActive(true), which gives the
    // caller time to change fields first.
    SceneObject* copy = engine::InstantiateInactive(*original);
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(copy->GetComponent<Probe>()->awakes, 0);
    copy->SetActive(true);
    EXPECT_EQ(copy->GetComponent<Probe>()->awakes, 1);

    // Copying a component copies its object and returns the matching component. The second of two
    // Probes is used because a plain GetComponent on the copy would find "first".
    Probe* counterpart = engine::Instantiate(*second);
    ASSERT_NE(counterpart, nullptr);
    EXPECT_EQ(counterpart->label, "second");
    EXPECT_NE(&counterpart->GetObject(), original);
}

TEST_F(TemplateTest, TemplatesReferToOtherTemplatesByNameButNotInACircle) {
    content_.Write("prefabs/Bullet.prefab.json", R"({"components": [{"component": "Probe", "speed": 30}]})");
    content_.Write("prefabs/Gun.prefab.json",
                   R"({"components": [{"component": "Probe", "spawn": "bullet"}]})");
    // Egg needs Hen and Hen needs Egg, so loading either one comes back to a template that is
    // still loading.
    content_.Write("prefabs/Egg.prefab.json", R"({"components": [{"component": "Probe", "spawn": "Hen"}]})");
    content_.Write("prefabs/Hen.prefab.json", R"({"components": [{"component": "Probe", "spawn": "Egg"}]})");
    auto gun = Load("Gun");
    ASSERT_NE(gun, nullptr);
    const auto& spawn = gun->Root().GetComponent<Probe>()->spawn;
    ASSERT_NE(spawn, nullptr);
    // "bullet" led to the same prototype that loading Bullet directly gives, so the address is
    // equal and not just the contents.
    EXPECT_EQ(spawn.get(), &Load("Bullet")->Root());
    SceneObject* copy = engine::Instantiate(gun->Root());
    EXPECT_EQ(copy->GetComponent<Probe>()->spawn, spawn);  // assets are shared, not copied

    EXPECT_EQ(Load("Egg"), nullptr);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "refers to itself while it loads"));
}

TEST_F(TemplateTest, AWrongDescriptionNamesFileObjectAndField) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Each row has one mistake and a part of the message it must cause. Several sit just past a
    // limit: 256 is one more than a byte holds, and layer 4294967304 is 2^32 + 8, which would pass
    // as layer 8 if it were cut to 32 bits before the range check.
    const Case cases[] = {
        {"[]", "an object must be a JSON object"},
        {R"({"colour": 1})", "object \"T\": unknown key \"colour\""},
        {R"({"children": [{"position": [0, 0, 0]}]})", "a child object needs a \"name\""},
        {R"({"layer": "NoSuchLayer"})", "is neither a layer number 0-31 nor a layer's name"},
        {R"({"layer": 4294967304})", "layer: 4294967304 is neither a layer number 0-31 nor a layer's name"},
        {R"({"position": [1, 2]})", "position: expected an array of 3 numbers"},
        {R"({"components": [{"component": "Nope"}]})", "unknown component \"Nope\""},
        {R"({"components": [{"component": "Shape"}]})", "Shape cannot be made (it is abstract)"},
        {R"({"components": [{"component": "Probe", "sped": 1}]})", "Probe has no field \"sped\""},
        {R"({"components": [{"component": "Probe", "speed": "fast"}]})",
         "Probe.speed: expected a number, not string"},
        {R"({"components": [{"component": "Probe", "count": 1.5}]})",
         "Probe.count: expected a whole number, not 1.5"},
        {R"({"components": [{"component": "Probe", "small": 256}]})",
         "Probe.small: the number 256 is out of range"},
        {R"({"components": [{"component": "Probe", "flag": 1}]})", "Probe.flag: expected true or false"},
        {R"({"components": [{"component": "Probe", "list": [1, "x"]}]})",
         "Probe.list: element 1: expected a whole number"},
        {R"({"components": [{"component": "Probe", "hand": "Nowhere"}]})",
         "Probe.hand: no object \"Nowhere\" in the template"},
        {R"({"components": [{"component": "Probe", "partner": "."}, {"component": "Circle", "enabled": 0}]})",
         "Circle.enabled: expected true or false"},
        {R"({"children": [{"name": "C"}], "components": [{"component": "Probe", "partner": "C"}]})",
         "Probe.partner: the object \"C\" has no component of the field's class"},
        {R"({"components": [{"component": "Probe", "spawn": "NoTemplate"}]})",
         "Probe.spawn: no asset \"NoTemplate\" (Prefabs)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        log_.Clear();
        EXPECT_EQ(engine::ObjectTemplate::FromJson(nlohmann::json::parse(c.json), "T", "x/T.prefab.json"),
                  nullptr);
        // One mistake must give one message, and the checks below read the first log entry, so the
        // test stops here if the count is wrong.
        ASSERT_EQ(log_.Count(engine::LogLevel::Error), 1);
        // rfind with start 0 can only match at the beginning, so this checks that the message
        // opens with the file and the object.
        EXPECT_EQ(log_.Entries()[0].text.rfind("x/T.prefab.json: object ", 0), 0u) << log_.Entries()[0].text;
        EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, c.error)) << log_.Entries()[0].text;
    }
}

// A template of `levels` objects, each the only child of the one before: {"children": [{"name": "c",
// "children": [...]}]}.
std::string NestedTemplate(int levels) {
    // One level gives {"tag": "deepest"}; two give {"children": [{"name": "c", "tag":
    // "deepest"}]}. The tag marks the innermost object, and each further level adds two levels of
    // JSON nesting, an array and an object.
    std::string text = "{";
    for (int i = 1; i < levels; ++i)
        text += R"("children": [{"name": "c", )";
    text += R"("tag": "deepest")";
    for (int i = 1; i < levels; ++i)
        text += "}]";
    return text + "}";
}

// Objects nested deeper than the limit are refused at the object where they go too deep; a few
// thousand levels used to overflow the stack while loading.
TEST_F(TemplateTest, ADescriptionNestedTooDeepIsRefusedNamingTheObject) {
    auto atLimit = engine::ObjectTemplate::FromJson(nlohmann::json::parse(NestedTemplate(256)), "T", "x");
    ASSERT_NE(atLimit, nullptr);
    // The root counts as level 1, so 256 levels are "T" followed by 255 times "/c". Find starts
    // below the root, hence substr(2) drops "T/".
    std::string path = "T";
    for (int i = 1; i < 256; ++i)
        path += "/c";
    EXPECT_EQ(atLimit->Root().GetTransform().Find(path.substr(2))->GetObject().GetTag(), "deepest");

    // Both depths must name the same object, the 257th, because loading stops there however much
    // lies below it.
    for (const int levels : {257, 100000}) {
        SCOPED_TRACE(levels);
        log_.Clear();
        EXPECT_EQ(engine::ObjectTemplate::FromJson(nlohmann::json::parse(NestedTemplate(levels)), "T",
                                                   "x/T.prefab.json"),
                  nullptr);
        ASSERT_EQ(log_.Count(engine::LogLevel::Error), 1);
        EXPECT_EQ(log_.Entries()[0].text,
                  "x/T.prefab.json: object \"" + path + "/c\": objects are nested deeper than 256 levels");
    }
    // Text nested deeper than any JSON the game reads is refused before it is parsed.
    log_.Clear();
    // 3000 objects nest 5999 levels of JSON, over the text limit of 1024, while the 256 objects
    // allowed above need only 511. This goes through the bundle, since the limit applies to text
    // before parsing and FromJson receives JSON already parsed.
    content_.Write("prefabs/Deep.prefab.json", NestedTemplate(3000));
    EXPECT_EQ(Load("deep"), nullptr);
    EXPECT_TRUE(
        log_.Contains(engine::LogLevel::Error,
                      "prefabs/Deep.prefab.json: not valid JSON: nested deeper than 1024 levels at line 1"));
}

TEST_F(TemplateTest, RotationsAreEulerDegreesOrAQuaternion) {
    auto euler =
        engine::ObjectTemplate::FromJson(nlohmann::json::parse(R"({"rotation": [90, 0, 0]})"), "E", "e");
    // Four numbers are read as x, y, z, w: 0.7071 is both the sine and the cosine of 45 degrees,
    // half of a 90 degree turn about x, the same turn as the Euler case.
    auto quat = engine::ObjectTemplate::FromJson(
        nlohmann::json::parse(R"({"rotation": [0.70710678, 0, 0, 0.70710678]})"), "Q", "q");
    ASSERT_TRUE(euler && quat);
    const Vector3 a = euler->Root().GetTransform().GetForward();
    const Vector3 b = quat->Root().GetTransform().GetForward();
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, 1e-5f)));
    // Comparing the two alone would pass if both were wrong in the same way; a quarter turn about
    // x must take forward to straight down.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, Vector3(0, -1, 0), 1e-5f)));
}

// Registered only inside the test below, once under a name already taken and once with a field
// called "enabled", the key that templates use to switch a component off.
class OtherProbe : public engine::Component {
  public:
    bool enabledField = false;
};

TEST(ComponentRegistryTest, RefusesASecondClassOfOneNameAndReservedFieldNames) {
    ASSERT_NE(engine::ComponentRegistry::Find("Probe"), nullptr);
    EXPECT_EQ(engine::ComponentRegistry::Find<Probe>(), engine::ComponentRegistry::Find("Probe"));
    EXPECT_EQ(engine::ComponentRegistry::Find("Circle")->FindField("radius")->Name(), "radius");

    engine::ComponentRegistry::Register<OtherProbe>("Probe",
                                                    [](engine::ComponentClassBuilder<OtherProbe>&) {});
    engine::ComponentRegistry::Register<OtherProbe>(
        "OtherProbe",
        [](engine::ComponentClassBuilder<OtherProbe>& c) { c.Field("enabled", &OtherProbe::enabledField); });
    const auto& problems = engine::ComponentRegistry::Problems();
    // The problems belong to the registry and not to a test, so a count of 2 also shows that the
    // other registrations in this program added none.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0], "the component class Probe is registered twice; the second is ignored");
    EXPECT_NE(problems[1].find("names a field \"enabled\""), std::string::npos);
    // The name still leads to the class registered first.
    EXPECT_EQ(engine::ComponentRegistry::Find("Probe")->Type(), std::type_index(typeid(Probe)));
}

}  // namespace
