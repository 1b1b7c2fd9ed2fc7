/*
 * Builds the manual page as one string of roff source, section by section in the order it is
 * printed. Wording from the options table and the shared texts passes through roff() before it is
 * added, while the macros and font changes around it are written raw. Each macro must start its
 * own line, so each piece ends with a line break before the next begins.
 */
#include "apps/pavrelo/manual_page.h"

#include "apps/pavrelo/options.h"

namespace pavrelo {

namespace {

// Text as roff reads it: backslashes and hyphens escaped, and no line that starts with a control
// character (a leading '.' or '\'' would be taken for a request).
std::string roff(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else {
            out += c;
        }
    }
    // The zero-width \& comes first, so the dot or quote is no longer at the line's start. Only
    // the first character is checked, so the text must be a single line.
    if (out.starts_with('.') || out.starts_with('\'')) out.insert(0, "\\&");
    return out;
}

void section(std::string& out, std::string_view name) { out.append(".SH ").append(name).append("\n"); }

void paragraph(std::string& out, std::string_view text) { out.append(".PP\n").append(roff(text)).append("\n"); }

}  // namespace

std::string manualPage(std::string_view version, std::string_view date) {
    const ProgramTexts& texts = programTexts();
    std::string out;
    out.append(".TH PAVRELO 6 \"").append(date).append("\" \"pavrelo ").append(version).append("\" \"Games\"\n");
    // Left-aligned and unhyphenated, so that option and scene names stay whole.
    out.append(".ad l\n.nh\n");
    section(out, "NAME");
    // The escaped hyphen between name and summary is the form that whatis and apropos index.
    out.append("pavrelo \\- ").append(roff(texts.summary)).append("\n");
    section(out, "SYNOPSIS");
    // RI alternates roman and italic and joins its arguments without blanks, which gives
    // [options].
    out.append(".B pavrelo\n.RI [ options ]\n");
    section(out, "DESCRIPTION");
    out.append(".PP\n").append(roff("Pavrelo is a touch game for young children: the player plays doctor to four "
                                    "small patients in a snowy winter setting, in a stomach room, a hospital room "
                                    "and a dentist room."))
        .append("\n");
    paragraph(out, texts.about);
    section(out, "OPTIONS");
    for (const OptionRow& row : optionRows()) {
        // TP takes the next line as the tag and what follows as its indented text, so name and
        // value must share one line.
        out.append(".TP\n.B ").append(roff(row.name));
        // The font changes stay outside roff(), which would turn their backslashes into printed
        // ones. The row --seed N becomes \-\-seed \fIN\fR.
        if (!row.value.empty()) out.append(" \\fI").append(roff(row.value)).append("\\fR");
        out.append("\n").append(roff(row.help)).append("\n");
    }
    section(out, "ENVIRONMENT");
    paragraph(out, texts.environment);
    section(out, "FILES");
    out.append(".TP\n.I /usr/share/pavrelo/assets\n")
        .append(roff("The asset pack: pictures, sounds, particle files and fonts (found relative to the "
                     "executable, as ../share/pavrelo/assets)."))
        .append("\n.TP\n.I ~/.local/share/pavrelo\n")
        .append(roff("The settings store and screenshots, unless --data-dir names another directory."))
        .append("\n");
    section(out, "EXIT STATUS");
    paragraph(out, texts.exitStatus);
    return out;
}

}  // namespace pavrelo
