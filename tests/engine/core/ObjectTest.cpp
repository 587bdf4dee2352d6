/*
 * Checks that the world matrix and activity an object remembers never differ from ones worked out
 * afresh from local values and parents. The fixed cases build a small hierarchy, read everything
 * once so that there is something to go stale, make one kind of change and compare every object.
 * The random test does the same over many steps but compares only some objects each time, so that
 * changes also land on objects already out of date. Comparisons are made bit for bit, so the sign
 * of a zero counts too.
 */
#include "engine/core/Object.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/BitCast.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"

namespace eng {
namespace {

// The world matrix worked out from nothing remembered: the local transforms, each parent's
// applied after the object's, up to the root.
Affine2 Recomputed(const Object& object) {
    auto local = [](const Object& o) {
        return Affine2::TRS({o.LocalPosition().x, o.LocalPosition().y}, o.LocalRotation(),
                            {o.LocalScale().x, o.LocalScale().y});
    };
    Affine2 m = local(object);
    // Each parent goes on the left, so the mark's matrix is board * (piece * mark). Floating-point
    // products depend on their grouping, and the result is compared to the bit, so regrouping this
    // can fail the tests without any stale value.
    for (const Object* o = object.Parent(); o; o = o->Parent()) m = local(*o) * m;
    return m;
}

// An object is active only if it and every ancestor are switched on. One that is off anywhere up
// the chain settles the answer.
bool RecomputedActive(const Object& object) {
    for (const Object* o = &object; o; o = o->Parent()) {
        if (!o->ActiveSelf()) return false;
    }
    return true;
}

// Unlike ==, this tells -0 from 0 and lets a NaN equal itself when the bits agree.
bool SameBits(float a, float b) {
    return BitCast<std::uint32_t>(a) == BitCast<std::uint32_t>(b);
}

bool SameMatrix(const Affine2& x, const Affine2& y) {
    return SameBits(x.a, y.a) && SameBits(x.b, y.b) && SameBits(x.c, y.c) && SameBits(x.d, y.d) &&
           SameBits(x.tx, y.tx) && SameBits(x.ty, y.ty);
}

// Every object's remembered matrix and activity against the ones worked out again.
void ExpectFresh(const std::vector<Object*>& objects, const std::string& when) {
    for (const Object* o : objects) {
        EXPECT_TRUE(SameMatrix(o->WorldMatrix(), Recomputed(*o)))
            << o->Name() << "'s world matrix is stale after " << when;
        EXPECT_EQ(o->ActiveInHierarchy(), RecomputedActive(*o))
            << o->Name() << "'s activity is stale after " << when;
    }
}

// board > piece > mark, and other > label: each turned, scaled and placed off the origin.
struct Hierarchy {
    // Members are initialised in this order: the world first, each parent before its children, and
    // the list last because it takes their addresses.
    World world;
    Object& board = world.CreateObject("board");
    Object& piece = world.CreateObject("piece", &board);
    Object& mark = world.CreateObject("mark", &piece);
    Object& other = world.CreateObject("other");
    Object& label = world.CreateObject("label", &other);
    std::vector<Object*> all{&board, &piece, &mark, &other, &label};

    Hierarchy() {
        board.SetLocalPosition({1, 2, 0});
        board.SetLocalRotation(30);
        board.SetLocalScale({2, 0.5f, 1});
        piece.SetLocalPosition({3, -1, 0.5f});
        piece.SetLocalRotation(10);
        piece.SetLocalScale({1.5f, 1.5f, 1});
        mark.SetLocalPosition({0.5f, 0.25f, 0});
        other.SetLocalPosition({-4, 1, 0});
        other.SetLocalRotation(-20);
        other.SetLocalScale({0.75f, 0.75f, 1});
        label.SetLocalPosition({2, 2, 0});
    }
    // Every matrix and activity asked once, so that each is remembered before a change.
    void ReadAll() {
        for (const Object* o : all) {
            (void)o->WorldMatrix();
            (void)o->ActiveInHierarchy();
        }
    }
};

TEST(Object, EveryWayOfMovingAnObjectOrAParentReachesItsDescendants) {
    struct Case {
        const char* name;
        std::function<void(Hierarchy&)> change;
    };
    const Case cases[] = {
        {"the root moved",
         [](Hierarchy& h) {
             h.board.SetLocalPosition({5, -3, 0});
         }},
        {"the root turned", [](Hierarchy& h) { h.board.SetLocalRotation(75); }},
        {"the root scaled",
         [](Hierarchy& h) {
             h.board.SetLocalScale({0.25f, 3, 1});
         }},
        {"the root moved to -0",
         [](Hierarchy& h) {
             h.board.SetLocalPosition({-0.0f, 2, 0});
         }},
        {"the root translated",
         [](Hierarchy& h) {
             h.board.Translate({0.5f, 0.5f, 0});
         }},
        {"a middle object placed in the world",
         [](Hierarchy& h) {
             h.piece.SetPosition({-2, 7, 0});
         }},
        {"a grandchild moved, then its grandparent",
         [](Hierarchy& h) {
             // The mark's matrix is already out of date when its grandparent turns, so the second
             // change meets an object that has not been read since the first.
             h.mark.SetLocalPosition({1, 1, 0});
             h.board.SetLocalRotation(-45);
         }},
        {"the root moved twice, a grandchild read between",
         [](Hierarchy& h) {
             h.board.SetLocalPosition({0, 0, 0});
             (void)h.mark.WorldMatrix();
             // The read just before made the mark's matrix fresh again, so this change has to
             // reach it a second time.
             h.board.SetLocalScale({4, 4, 1});
         }},
        {"a grandchild taken to another parent, keeping its place",
         [](Hierarchy& h) { h.mark.SetParent(&h.other); }},
        {"a grandchild taken to another parent as it stands",
         [](Hierarchy& h) { h.mark.SetParent(&h.other, false); }},
        {"a middle object made a root", [](Hierarchy& h) { h.piece.SetParent(nullptr); }},
        {"a root given a parent", [](Hierarchy& h) { h.board.SetParent(&h.label, false); }},
        {"the new parent moved after the move",
         [](Hierarchy& h) {
             h.mark.SetParent(&h.label);
             h.other.SetLocalRotation(90);
         }},
        {"the root animated",
         [](Hierarchy& h) {
             AnimationClip clip;
             clip.localPosition = {{{0, {0, 0, 0}}, {1, {-6, 4, 0}}}, Ease::InOut};
             clip.localScale = {{{0, {1, 1, 1}}, {1, {2, 3, 1}}}, Ease::Linear};
             // The clip changes position and scale from inside Apply, so animated values have to
             // reach the descendants just as the setters' values do.
             clip.Apply(h.board, 0.3f);
         }},
        {"the root moved while switched off, then switched on",
         [](Hierarchy& h) {
             h.board.SetActive(false);
             h.board.SetLocalPosition({9, 9, 0});
             (void)h.mark.WorldMatrix();
             // Turned after the mark was read and while the root is still off, so switching the
             // root on must not bring back the matrix from that read.
             h.piece.SetLocalRotation(5);
             h.board.SetActive(true);
         }},
        {"a middle object switched off", [](Hierarchy& h) { h.piece.SetActive(false); }},
        {"a grandchild taken under a switched-off parent",
         [](Hierarchy& h) {
             h.other.SetActive(false);
             h.mark.SetParent(&h.label);
         }},
        {"a grandchild moved, then its parent taken under a switched-off one",
         [](Hierarchy& h) {
             h.other.SetActive(false);
             (void)h.label.ActiveInHierarchy();
             h.mark.SetLocalPosition({7, 7, 0});
             // The mark now hangs under other > label > piece, so what switches it off is three
             // levels up. Its own matrix was already out of date before its parent moved.
             h.piece.SetParent(&h.label);
         }},
        {"objects made under a grandchild",
         [](Hierarchy& h) {
             // Objects made after ReadAll are added to the list, or the check that follows would
             // not cover them.
             h.all.push_back(&h.world.CreateObject("made", &h.mark));
             ObjectTemplate tmpl;
             tmpl.name = "instance";
             tmpl.build = [](Object& o) { o.SetLocalPosition({3, 0, 0}); };
             h.all.push_back(&h.world.Instantiate(tmpl, &h.mark));
         }},
    };
    for (const Case& c : cases) {
        Hierarchy h;
        // Without this first read nothing would be remembered yet, and a change that failed to
        // reach an object could go unnoticed.
        h.ReadAll();
        c.change(h);
        ExpectFresh(h.all, c.name);
    }
}

TEST(Object, SettingTheSameTransformKeepsWhatWasRemembered) {
    Hierarchy h;
    const Affine2 before = h.mark.WorldMatrix();
    h.board.SetLocalPosition(h.board.LocalPosition());
    h.board.SetLocalRotation(h.board.LocalRotation());
    h.board.SetLocalScale(h.board.LocalScale());
    EXPECT_TRUE(SameMatrix(h.mark.WorldMatrix(), before));
    ExpectFresh(h.all, "setting the same values");
    // -0 is not 0 to the bit: it is kept as set.
    h.mark.SetLocalPosition({0, 1, 0});
    // 0 == -0 holds, so a setter that skipped equal values by == would drop this change. The sign
    // bit shows that it was kept.
    h.mark.SetLocalPosition({-0.0f, 1, 0});
    EXPECT_TRUE(std::signbit(h.mark.LocalPosition().x));
    ExpectFresh(h.all, "setting -0 over 0");
}

// A seeded run of random changes and reads on a small forest, every object checked after
// each step: a change that fails to reach an object shows as a stale matrix or activity.
TEST(Object, RandomChangesNeverLeaveAStaleMatrix) {
    World world;
    std::vector<Object*> objects;
    const char* names[] = {"o0", "o1", "o2", "o3", "o4", "o5", "o6"};
    for (int i = 0; i < 7; ++i) {
        // Objects 0, 3 and 6 are roots and each other one hangs under the one before it: o0 > o1 >
        // o2, o3 > o4 > o5, and o6 alone.
        Object* parent = i > 0 && i % 3 != 0 ? objects[static_cast<size_t>(i - 1)] : nullptr;
        objects.push_back(&world.CreateObject(names[i], parent));
    }
    std::uint32_t seed = 12345;
    auto next = [&](std::uint32_t n) {
        // Unsigned arithmetic wraps, so the fixed seed gives the same steps in every run and a
        // failing step can be repeated. The low eight bits are dropped because they repeat soonest
        // in this kind of generator.
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    // From -10 to 10 in steps of 0.01: a draw of 1250 gives 12.5 - 10 = 2.5.
    auto value = [&] { return static_cast<float>(next(2001)) / 100.0f - 10.0f; };
    for (int step = 0; step < 1000; ++step) {
        Object& o = *objects[next(7)];
        const char* what = "read";
        switch (next(7)) {
            case 0:
                o.SetLocalPosition({value(), value(), value()});
                what = "position";
                break;
            case 1:
                o.SetLocalRotation(value() * 18);
                what = "rotation";
                break;
            case 2:
                // From -2.5 to 2.5, so mirrored and zero scales come up as well.
                o.SetLocalScale({value() / 4, value() / 4, 1});
                what = "scale";
                break;
            case 3: {
                // 0 to 6 pick an object and 7 makes a root. The pick may be the object itself or
                // one of its descendants. Recomputed climbs until there is no parent, so a cycle
                // let in here would keep it from ending.
                const std::uint32_t pick = next(8);
                o.SetParent(pick == 7 ? nullptr : objects[pick], next(2) == 0);
                what = "parent";
                break;
            }
            case 4:
                o.SetActive(!o.ActiveSelf());
                what = "active";
                break;
            case 5:
                o.SetPosition({value(), value(), 0});
                what = "world position";
                break;
            // Only 6 comes here: a read without a change, which leaves this object remembered for
            // later steps.
            default:
                (void)o.WorldMatrix();
                (void)o.ActiveInHierarchy();
                break;
        }
        // Some objects checked (and so remembered again), the others left as they are, so
        // that changes also meet objects already marked.
        std::vector<Object*> checked;
        for (Object* each : objects) {
            if (next(3) == 0) checked.push_back(each);
        }
        SCOPED_TRACE(testing::Message() << "step " << step << ": " << what << " of " << o.Name());
        ExpectFresh(checked, "a random change");
        // Stops at the first bad step, since a stale object could fail again in each step after it
        // and bury the cause.
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace eng
