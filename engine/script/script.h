#pragma once
// Input scripts: the whole file is read and checked up front, so a bad line stops the run before it
// starts. One command a line; `#` starts a comment; blank lines are skipped. Coordinates are window
// pixels, origin top left, as a touch screen reports them.
//
//   wait S                    advance game time by S seconds
//   down X Y [id=N]           finger N (default 0) touches
//   move X Y [id=N]           finger N moves
//   up X Y [id=N]             finger N lifts
//   tap X Y                   finger 0 down and up in the same frame
//   drag X1 Y1 X2 Y2 S        finger 0 down, one evenly spaced move per frame over S seconds, up
//   back | background | foreground   (background cancels the touches in progress: those fingers may
//                             touch again)
//   host NAME [VALUE...]      a call from the host: `ScaleMyView VALUE`, `saveShareCallback`, or
//                             `store KEY VALUE`, which writes a stored setting (VALUE true, false or a
//                             number) as the host does, e.g. `host store Ad_Gravity_Bottom true`
//   surface W H               the host re-creates its rendering surface
//   resize W H                the window's size changed to W x H pixels (the game goes on, drawn and
//                             touched at the new size)
//   screenshot FILE           PNG of the frame (the player takes it below the working or the data
//                             directory only, never into an asset directory)
//   dump                      the running scene's node tree into the trace
//   quit
//
// The parser also follows which fingers are down, so a `move` or `up` of a finger that is not down, or
// a `down` of one that already is, is reported with its line instead of reaching the game.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct ScriptCommand {
    enum class Kind {
        Wait, Down, Move, Up, Tap, Drag, Back, Background, Foreground, Host, Surface, Resize, Screenshot, Dump, Quit
    };

    Kind kind = Kind::Wait;
    int line = 0;                   // 1-based line in the file
    double seconds = 0.0;           // Wait, Drag
    Vec2 point;                     // Down, Move, Up, Tap; Drag: start
    Vec2 end;                       // Drag: end
    int finger = 0;                 // Down, Move, Up
    int width = 0, height = 0;      // Surface, Resize: in pixels
    std::string name;               // Host: the call; Screenshot: the file
    std::vector<std::string> args;  // Host: its values
};

// Lower-case command name as written in scripts ("wait", "drag", ...).
const char* scriptCommandName(ScriptCommand::Kind kind);

struct ScriptParseResult;

// A checked script. Its text is kept (a script file is at most kMaxScriptBytes) and its commands are read
// from it again as they are played, so that a script costs its own bytes, not a command record a line.
// Copies share the text.
class Script {
public:
    // Reads the commands one after the other, from the first.
    class Reader {
    public:
        // The next command into `cmd`; false after the last.
        bool next(ScriptCommand& cmd);
        // Commands not read yet.
        std::size_t left() const { return left_; }

    private:
        friend class Script;
        std::shared_ptr<const std::string> text_;
        std::size_t at_ = 0;
        int line_ = 0;
        std::size_t left_ = 0;
        std::vector<std::string_view> words_;  // of the line being read, kept for its room
    };

    std::string fileName;  // as given, for messages

    Reader reader() const;
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    // Every command at once, for short scripts.
    std::vector<ScriptCommand> commands() const;

private:
    friend ScriptParseResult parseScriptText(std::string text, std::string_view fileName);
    std::shared_ptr<const std::string> text_;
    std::size_t start_ = 0;  // after a byte-order mark
    std::size_t count_ = 0;
};

struct ScriptParseResult {
    Script script;
    std::string error;  // empty on success, else "FILE:LINE: reason"
    bool ok() const { return error.empty(); }
};

// Parses a whole script; `fileName` is used in messages only. Stops at the first bad line.
ScriptParseResult parseScript(std::string_view text, std::string_view fileName);
// The same, keeping `text` itself.
ScriptParseResult parseScriptText(std::string text, std::string_view fileName);
// The largest script file read: some million commands, far beyond any hand-written or generated run.
inline constexpr std::size_t kMaxScriptBytes = std::size_t{64} << 20;
// Reads and parses a script file; an unreadable or larger file is an error too ("FILE: cannot read: reason").
ScriptParseResult loadScript(const std::filesystem::path& file);

}  // namespace engine
