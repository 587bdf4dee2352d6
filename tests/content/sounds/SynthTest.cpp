// Notes rung on several threads at once add up to what ringing them one after another gives,
// to the bit, also where a looping buffer wraps them round.

#include "content/sounds/Synth.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Content::Sounds;

TEST(Synth, NotesRungTogetherAreTheNotesRungInTurn) {
    const Timbre bell{{{1.0, 1.0, 0.3}, {2.5, 0.3, 0.1}}, 0.01, 0.1};
    const Timbre soft{{{1.0, 1.0, 0.0}}, 0.02, 0.05};
    // Overlapping notes, one longer than the buffer, one past its end.
    const std::vector<RungNote> notes = {{{0.0, 0.5, NoteHz(72), 0.5}, &bell},
                                         {{0.2, 0.6, NoteHz(76), 0.3}, &soft},
                                         {{0.3, 1.4, NoteHz(79), 0.2}, &bell},
                                         {{0.9, 0.4, NoteHz(84), 0.4}, &soft}};
    for (bool wrapAround : {false, true}) {
        SCOPED_TRACE(wrapAround);
        std::vector<float> inTurn(static_cast<std::size_t>(SamplesFor(1.0)), 0.0f);
        for (const RungNote& n : notes) AddNote(inTurn, n.note, *n.timbre, wrapAround);
        std::vector<float> together(inTurn.size(), 0.0f);
        AddNotes(together, notes, wrapAround);
        ASSERT_EQ(together.size(), inTurn.size());
        for (std::size_t i = 0; i < inTurn.size(); ++i) {
            ASSERT_EQ(together[i], inTurn[i]) << "sample " << i;
        }
    }
}

}  // namespace
