/*
 * Checks the undo history with steps that write their number into a list, so the order of undoing
 * can be read back afterwards. The fixture owns the world, the history component inside it and the
 * list the steps write to. Tests push numbered steps, undo them until none are left, and compare
 * the list, the step count and the byte total.
 */
#include "game/shell/UndoHistory.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace Paint {
namespace {

// A step that notes its own number when undone.
class NumberedStep : public UndoStep {
public:
    // The list is touched only by Undo, so steps still in the history may be destroyed after it,
    // as happens when the fixture's members go in reverse order.
    NumberedStep(int number, std::vector<int>& undone) : number_(number), undone_(undone) {}
    void Undo() override { undone_.push_back(number_); }
    // A fixed size keeps the totals easy to check: three steps make 300.
    std::size_t Bytes() const override { return 100; }

private:
    int number_;
    std::vector<int>& undone_;
};

class UndoHistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.BeginBuild();
        history = &world.CreateObject("UndoHistory").AddComponent<UndoHistory>();
        world.EndBuild();
    }
    void Push(int from, int to) {
        for (int i = from; i <= to; ++i) history->Push(std::make_unique<NumberedStep>(i, undone));
    }
    void UndoAll() {
        // Undo returns false once the history is empty, which ends the loop.
        while (history->Undo()) {
        }
    }
    eng::World world;
    UndoHistory* history = nullptr;
    std::vector<int> undone;
};

TEST_F(UndoHistoryTest, TheSceneFindsItsHistory) {
    EXPECT_EQ(UndoHistory::Of(world), history);
    eng::World empty;
    EXPECT_EQ(UndoHistory::Of(empty), nullptr);
}

TEST_F(UndoHistoryTest, UndoesNewestFirstAndSaysWhenThereIsNothingLeft) {
    EXPECT_FALSE(history->CanUndo());
    EXPECT_FALSE(history->Undo());
    Push(1, 3);
    EXPECT_TRUE(history->CanUndo());
    EXPECT_EQ(history->Steps(), 3);
    EXPECT_EQ(history->Bytes(), 300u);
    UndoAll();
    EXPECT_EQ(undone, (std::vector<int>{3, 2, 1}));
    EXPECT_FALSE(history->CanUndo());
    EXPECT_EQ(history->Bytes(), 0u);
}

TEST_F(UndoHistoryTest, KeepsTwentyStepsAndTheTwentyFirstDropsTheOldest) {
    Push(1, 20);
    EXPECT_EQ(history->Steps(), UndoHistory::kSteps);
    Push(21, 21);
    EXPECT_EQ(history->Steps(), 20);
    UndoAll();
    ASSERT_EQ(undone.size(), 20u);
    EXPECT_EQ(undone.front(), 21);
    EXPECT_EQ(undone.back(), 2) << "step 1 was dropped for step 21";
}

TEST_F(UndoHistoryTest, ClearingForgetsEveryStepWithoutUndoingIt) {
    Push(1, 5);
    history->Clear();
    EXPECT_FALSE(history->CanUndo());
    EXPECT_FALSE(history->Undo());
    EXPECT_TRUE(undone.empty());
    // A null step is ignored, not stored, so it can never be reached by Undo.
    history->Push(nullptr);
    EXPECT_FALSE(history->CanUndo()) << "no step is no action";
}

}  // namespace
}  // namespace Paint
