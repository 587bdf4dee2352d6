#pragma once
// What a parent chose for this run (on the command line or in the preferences file) that
// the scenes need to know. SetUpGame puts it into the world as a service.

namespace Content {

struct ParentOptions {
    // Quitting from the exit panel takes holding the quit button for two seconds.
    bool childLock = false;
};

}  // namespace Content
