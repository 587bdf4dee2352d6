/*
 * Reads path text command by command and replays it on a PathBuilder. ParsePathData checks the
 * letter, ReadArguments fetches one group of numbers, and PathState turns them into absolute
 * points for the builder's calls. PathState also remembers the last control point, so one instance
 * must serve the whole string in order. Parsing stops at the first error with a message and false,
 * but what earlier commands drew stays in the builder.
 */
#include "engine/vector/PathData.h"

#include <cctype>

#include "engine/vector/SvgValues.h"

namespace eng {

namespace {

int ArgumentCount(char upper) {
    switch (upper) {
        case 'M':
        case 'L':
        case 'T':
            return 2;
        case 'H':
        case 'V':
            return 1;
        case 'C':
            return 6;
        case 'S':
        case 'Q':
            return 4;
        case 'A':
            return 7;
        case 'Z':
            return 0;
        default:
            return -1;
    }
}

bool ReadArguments(NumberScanner& scan, char upper, double* a) {
    if (upper == 'A') {
        bool large = false, sweep = false;
        if (!scan.Number(a[0]) || !scan.Number(a[1]) || !scan.Number(a[2])) return false;
        // Path syntax lets flags run together with what follows, as in "0 015 5", where a plain
        // number scan would take 015 as one value.
        if (!scan.Flag(large) || !scan.Flag(sweep)) return false;
        a[3] = large;
        a[4] = sweep;
        return scan.Number(a[5]) && scan.Number(a[6]);
    }
    for (int i = 0; i < ArgumentCount(upper); ++i) {
        if (!scan.Number(a[i])) return false;
    }
    return true;
}

// Draws one command. `lastControl` is the reflected handle that S and T use; it is only
// meaningful after a command of the same family.
class PathState {
public:
    explicit PathState(PathBuilder& b) : b_(b) {}

    void Run(char command, const double* a) {
        char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(command)));
        bool relative = command != upper;
        Vec2 cur = b_.Current();
        // Every point of a relative command is measured from where the command began, so cur is
        // read before drawing: from 10,10, "c1,0 2,0 3,0" ends at 13,10.
        auto at = [&](int i) {
            Vec2 p{float(a[i]), float(a[i + 1])};
            return relative ? cur + p : p;
        };
        char family = ' ';
        switch (upper) {
            case 'M':
                b_.MoveTo(at(0));
                break;
            case 'L':
                b_.LineTo(at(0));
                break;
            case 'H':
                b_.LineTo({relative ? cur.x + float(a[0]) : float(a[0]), cur.y});
                break;
            case 'V':
                b_.LineTo({cur.x, relative ? cur.y + float(a[0]) : float(a[0])});
                break;
            case 'C':
                control_ = at(2);
                b_.CubicTo(at(0), control_, at(4));
                family = 'C';
                break;
            case 'S': {
                // The new handle mirrors the last one through the current point: handle 8,4 and
                // end 10,0 give 12,-4. After another family it is the current point itself.
                Vec2 c1 = lastFamily_ == 'C' ? cur * 2.0f - control_ : cur;
                control_ = at(0);
                b_.CubicTo(c1, control_, at(2));
                family = 'C';
                break;
            }
            case 'Q':
                control_ = at(0);
                b_.QuadTo(control_, at(2));
                family = 'Q';
                break;
            case 'T':
                // The reflected point is stored, so a chain of T commands keeps mirroring from one
                // to the next.
                control_ = lastFamily_ == 'Q' ? cur * 2.0f - control_ : cur;
                b_.QuadTo(control_, at(0));
                family = 'Q';
                break;
            case 'A':
                b_.ArcTo({float(a[0]), float(a[1])}, float(a[2]), a[3] != 0, a[4] != 0, at(5));
                break;
            case 'Z':
                b_.Close();
                break;
        }
        // Left blank by moves, lines, arcs and closes, so an S or T after them doesn't reflect an
        // old handle.
        lastFamily_ = family;
    }

private:
    PathBuilder& b_;
    Vec2 control_{};
    char lastFamily_ = ' ';
};

}  // namespace

bool ParsePathData(std::string_view d, PathBuilder& builder, std::string& error) {
    NumberScanner scan(d);
    PathState state(builder);
    char command = 0;
    bool first = true;
    while (!scan.AtEnd()) {
        std::size_t where = scan.Position();
        char letter = 0;
        if (scan.Letter(letter)) {
            if (ArgumentCount(static_cast<char>(std::toupper(static_cast<unsigned char>(letter)))) <
                0) {
                error = "unknown path command '" + std::string(1, letter) + "' at offset " +
                        std::to_string(where);
                return false;
            }
            // The letter stays in force for further groups of numbers: "L1 1 2 2" draws two lines.
            command = letter;
        } else if (command == 0 || command == 'Z' || command == 'z') {
            // Z takes no numbers, so a number after it has to be refused, or the loop would never
            // advance.
            error = "path data must start with a command, at offset " + std::to_string(where);
            return false;
        }
        if (first && command != 'M' && command != 'm') {
            error = "path data must start with a move, at offset " + std::to_string(where);
            return false;
        }
        first = false;
        double args[7] = {};
        char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(command)));
        if (!ReadArguments(scan, upper, args)) {
            error = "bad number for path command '" + std::string(1, command) + "' at offset " +
                    std::to_string(scan.Position());
            return false;
        }
        // Runs once the whole group is read, so a bad number draws nothing of its command.
        state.Run(command, args);
        // Pairs after a move are lines, in the same sense (absolute or relative).
        if (command == 'M') command = 'L';
        if (command == 'm') command = 'l';
    }
    return true;
}

}  // namespace eng
