#pragma once
// Plays the hospital room through the headless player as a person would: every place comes from a `dump`
// of an earlier run with the same seed and the same touches up to that point (a run replays exactly), and
// the next script is built from what the dump showed. Nothing is placed from the game's code.
//
//   Hospital_Script s(patient, seed);            // the script so far, replayed by every look
//   s.wait(3);
//   Hospital_Survey survey = Survey_Room(s);     // page buttons, tool buttons, what each tool aims with
//   Treat_Everything(s, survey);                 // every treatment still open, through touches
//
// The survey: a look at the room; a walk through the five shelf pages (where each tool button rests); a
// probe of every tool (press its button, move the finger to two places above the head, and see which hints
// light up and which piece of the tool travels with the finger, and how far from it). The treatments then
// take a look wherever something new opens (the blood-pressure check, a colour picker, the splinter plate,
// the runny nose), and skip what the checklist card already marks as done.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "scenario.h"

namespace hospital {

using scenario::Json;

// A design point (origin bottom left, 768 x 1024); scripts take window pixels, origin top left.
struct Pt {
    double x = 0, y = 0;
    Pt operator+(Pt o) const { return {x + o.x, y + o.y}; }
    Pt operator-(Pt o) const { return {x - o.x, y - o.y}; }
};

inline Pt Centre_Of(const Json& node) {
    const scenario::Box b = scenario::boxOf(node);
    return {b.midX(), b.midY()};
}
inline bool On_Screen(Pt p) { return p.x >= 0 && p.x <= 768 && p.y >= 0 && p.y <= 1024; }
inline bool Shown(const Json& node) { return node["visible"].asBool() && node["opacity"].asNumber() > 200; }
inline bool Popped_In(const Json& node) { return node["scale"][std::size_t{0}].asNumber() > 0.5; }

inline std::vector<const Json*> Nodes(const Json& dump, const std::string& image, const char* kind = nullptr) {
    std::vector<const Json*> out;
    for (const Json* n : scenario::findNodes(dump, "image", image))
        if (!kind || (*n)["kind"].is(kind)) out.push_back(n);
    return out;
}
inline const Json* Node(const Json& dump, const std::string& image, const char* kind = nullptr) {
    const auto all = Nodes(dump, image, kind);
    return all.empty() ? nullptr : all.front();
}
inline std::string Numbered(const char* pattern, int n) {
    char image[64];
    std::snprintf(image, sizeof image, pattern, n);
    return image;
}

// The tools, by their button pictures, and the picture of the piece whose box the room tests.
struct Tool {
    const char* name;
    const char* button;
    const char* hit;  // the working piece that travels with the finger (%d: any of its pictures)
};
inline const std::vector<Tool>& Tools() {
    static const std::vector<Tool> tools = {
        {"XRay", "X-Ray_Btn.png", "XRay_Frame.png"},
        {"Stethoscope", "Stethoscope_Btn.png", "Stethoscope_Move.png"},
        {"BloodPressor", "BloodPressor_Btn.png", "BloodPressor_Btn.png"},
        {"Shock", "Shock_Btn.png", "Shock_Move.png"},
        {"EnergyBottle", "Energy_Bottle_Btn.png", "Energy_Bottle_Needle%d.png"},
        {"Thermometer", "Thermometer_Btn.png", "Thermometer_Move%d.png"},
        {"Plucker", "Plucker_Btn.png", "Craker_Intersect.png"},
        {"TakeBlood", "Take_Blood_Btn.png", "TakeBlood1_Animation.png"},
        {"Cotton", "Cotton_Btn.png", "Cotton1_Injury_Cleaner.png"},
        {"Bandages", "Bandages_Btn.png", "Bandaid_Color0.png"},
        {"EyeDrop", "Eye_Drop_Btn.png", "EyeDrop_Drop_Move.png"},
        {"Injection", "Injection_Btn.png", "Intersect_Point.png"},
        {"Pills", "Pills_Btn.png", "Pills_%d.png"},
        {"Plaster", "Plaster_Btn.png", "Plaster_Move.png"},
        {"SirupBottle", "Sirup_Bottle_Btn.png", "Tisue_Intersect.png"},
        {"Tisue", "Tisue_Btn.png", "Tisue_Intersect.png"},
    };
    return tools;
}

// The lines of the checklist card, top to bottom and left column first, as the card prints them: the
// tool that gives each line's treatment. The card's marks are its 14 mark pictures in this order.
inline const std::vector<std::string>& Checklist_Tools() {
    static const std::vector<std::string> lines = {
        "Stethoscope", "BloodPressor", "Thermometer", "Shock", "Injection", "Plucker", "EnergyBottle",
        "Bandages", "SirupBottle", "Plaster", "Cotton", "EyeDrop", "TakeBlood", "Pills"};
    return lines;
}

// Two places to probe a tool at, above the patient's head where it touches nothing.
inline constexpr Pt kProbe1{400, 960};
inline constexpr Pt kProbe2{440, 935};

struct Probe {
    Pt button;                // the button on its page
    int page = 0;
    Pt hit_from_finger;       // the working piece's box centre, from the finger
    std::vector<Pt> targets;  // hint targets the button lights up (circles and checkers)
};

// A script that grows as the treatments go on, and the runs that look at it.
class Hospital_Script {
public:
    Hospital_Script(int patient, std::uint32_t seed) : patient_(patient), seed_(seed) {}

    std::string text;
    int patient() const { return patient_; }

    void line(const std::string& s) { text += s + "\n"; }
    void wait(double s) {
        char b[32];
        std::snprintf(b, sizeof b, "wait %.4f", s);
        line(b);
    }
    void at(const char* command, Pt p) {
        char b[64];
        std::snprintf(b, sizeof b, "%s %.0f %.0f", command, p.x, 1024.0 - p.y);
        line(b);
        finger_ = p;
    }
    void tap(Pt p) { at("tap", p); }
    void down(Pt p) { at("down", p); }
    void up() { at("up", finger_); }
    // Evenly spaced moves, one a frame, from where the finger is to `to`.
    void glide(Pt to, int steps = 12) {
        const Pt from = finger_;
        for (int k = 1; k <= steps; ++k) {
            at("move", {from.x + (to.x - from.x) * k / steps, from.y + (to.y - from.y) * k / steps});
            wait(1.0 / 60.0);
        }
    }
    // A small wiggle where the finger is: a tool that tests its contact before it follows the finger sees
    // the contact on the move after it arrived.
    void wiggle() {
        const Pt p = finger_;
        at("move", p + Pt{1, 1});
        wait(1.0 / 60.0);
        at("move", p);
        wait(1.0 / 60.0);
    }

    // Runs the script so far and then `more`; a failed run fails the test.
    scenario::Result run(const std::string& more = "", const std::vector<std::string>& args = {}) const {
        scenario::Options options;
        options.seed = seed_;
        options.args = {"--scene", "Hospital_View", "--patient", std::to_string(patient_), "--strict-assets"};
        options.args.insert(options.args.end(), args.begin(), args.end());
        options.timeout = std::chrono::seconds(600);
        options.scriptName = "hospital.txt";
        scenario::Result r = scenario::run(text + more + "quit\n", options);
        EXPECT_EQ(r.exitStatus, 0) << r.describe();
        return r;
    }
    // The dump of the running scene at the end of the script so far.
    Json look() const {
        const scenario::Result r = run("dump\n");
        const Json* d = r.lastDump();
        EXPECT_NE(d, nullptr) << r.describe();
        return d ? *d : Json();
    }

private:
    int patient_;
    std::uint32_t seed_;
    Pt finger_{384, 512};
};

struct Hospital_Survey {
    Json room;  // the room with page 1 shown
    Pt next_btn, prev_btn;
    std::map<std::string, Probe> probes;
    Pt mouth;   // the thermometer's target: syrup and pills go there too
    int page = 1;
    bool ok = false;
};

// Page 1 shown, every overlay closed: taps the close button of an open picker or of the checklist card and
// the back button of the blood-pressure check, then the previous-page button until page 1.
inline void Back_To_Page_One(Hospital_Script& s) {
    for (int round = 0; round < 4; ++round) {
        const Json d = s.look();
        if (const Json* back = Node(d, "Menu_Back.png", "MenuItem"); back && scenario::findNode(d, "class", "Blood_Pressure")) {
            s.tap(Centre_Of(*back));
            s.wait(1);
            continue;
        }
        bool closed = false;
        for (const Json* close : Nodes(d, "close.png", "MenuItem"))
            if (Popped_In(*close) && On_Screen(Centre_Of(*close))) {
                s.tap(Centre_Of(*close));
                s.wait(1);
                closed = true;
                break;
            }
        if (!closed) break;
    }
    const Json d = s.look();
    if (const Json* prev = Node(d, "Menu_Previous.png", "MenuItem"))
        for (int k = 0; k < 4; ++k) {
            s.tap(Centre_Of(*prev));
            s.wait(0.4);
        }
    s.wait(3);
}

// Reads the room: page buttons, where every tool button rests, and what each tool aims with. Leaves the
// script where it was (the walk and the probes are runs of their own).
inline Hospital_Survey Survey_Room(const Hospital_Script& s) {
    Hospital_Survey survey;
    survey.room = s.look();
    const Json* next = Node(survey.room, "Menu_Next.png", "MenuItem");
    const Json* prev = Node(survey.room, "Menu_Previous.png", "MenuItem");
    EXPECT_TRUE(next && prev) << "page buttons";
    if (!next || !prev) return survey;
    survey.next_btn = Centre_Of(*next);
    survey.prev_btn = Centre_Of(*prev);

    Hospital_Script walk = s;
    for (int p = 2; p <= 5; ++p) {
        walk.tap(survey.next_btn);
        walk.wait(3);
        walk.line("dump");
    }
    const scenario::Result pages_run = walk.run();
    // The walk's own dumps are the last four (the script so far may hold dumps of its own).
    std::vector<const Json*> pages = {&survey.room};
    const auto walk_dumps = pages_run.all("dump");
    for (std::size_t k = walk_dumps.size() >= 4 ? walk_dumps.size() - 4 : 0; k < walk_dumps.size(); ++k)
        pages.push_back(walk_dumps[k]);
    EXPECT_EQ(pages.size(), 5u);
    if (pages.size() != 5u) return survey;
    for (int p = 1; p <= 5; ++p)
        for (const Tool& tool : Tools())
            if (const Json* b = Node(*pages[static_cast<std::size_t>(p - 1)], tool.button, "MenuItem");
                b && On_Screen(Centre_Of(*b)))
                survey.probes[tool.name] = {Centre_Of(*b), p, {}, {}};
    for (const Tool& tool : Tools())
        if (survey.probes.count(tool.name) != 1) {
            ADD_FAILURE() << tool.name << " is on no page";
            return survey;
        }

    Hospital_Script probe = s;
    std::vector<const Tool*> order;
    for (int p = 1; p <= 5; ++p) {
        if (p > 1) {
            probe.tap(survey.next_btn);
            probe.wait(3);
        }
        for (const Tool& tool : Tools()) {
            if (survey.probes[tool.name].page != p) continue;
            // Round the patient by the left edge, so that the tool meets none of its targets on the way.
            const Pt button = survey.probes[tool.name].button;
            probe.down(button);
            probe.wait(0.1);
            probe.glide({20, button.y}, 6);
            probe.glide({20, kProbe1.y}, 6);
            probe.glide(kProbe1, 6);
            probe.wait(0.6);
            probe.line("dump");
            probe.glide(kProbe2, 4);
            probe.wait(0.1);
            probe.line("dump");
            probe.up();
            probe.wait(0.5);
            order.push_back(&tool);
        }
    }
    const scenario::Result probe_run = probe.run();
    auto dumps = probe_run.all("dump");
    EXPECT_GE(dumps.size(), 2 * order.size());
    if (dumps.size() < 2 * order.size()) return survey;
    dumps.erase(dumps.begin(), dumps.end() - static_cast<std::ptrdiff_t>(2 * order.size()));
    for (std::size_t k = 0; k < order.size(); ++k) {
        const Tool& tool = *order[k];
        const Json& a = *dumps[2 * k];
        const Json& b = *dumps[2 * k + 1];
        // The working piece: a node of the tool's picture that moved with the finger.
        std::optional<Pt> hit;
        for (int n = 0; n <= 6 && !hit; ++n) {
            const std::string image = Numbered(tool.hit, n);
            const auto in_a = Nodes(a, image, "Sprite");
            const auto in_b = Nodes(b, image, "Sprite");
            for (std::size_t i = 0; i < std::min(in_a.size(), in_b.size()); ++i) {
                const Pt moved = Centre_Of(*in_b[i]) - Centre_Of(*in_a[i]);
                const Pt finger_moved = kProbe2 - kProbe1;
                if (std::abs(moved.x - finger_moved.x) < 2 && std::abs(moved.y - finger_moved.y) < 2)
                    hit = Centre_Of(*in_b[i]) - kProbe2;
            }
        }
        if (!hit) {
            ADD_FAILURE() << tool.name << ": no " << tool.hit << " followed the finger";
            return survey;
        }
        survey.probes[tool.name].hit_from_finger = *hit;
        for (const char* target : {"Circle_Notification.png", "HeartBeatChecker.png", "BloodPressureChecker.png"})
            for (const Json* t : Nodes(a, target, "Sprite"))
                if (Shown(*t)) survey.probes[tool.name].targets.push_back(Centre_Of(*t));
    }
    const auto expect_targets = [&](const char* tool, std::size_t n) {
        EXPECT_EQ(survey.probes[tool].targets.size(), n) << tool << " lights up its target";
        return survey.probes[tool].targets.size() == n;
    };
    EXPECT_TRUE(survey.probes["XRay"].targets.empty());
    if (!expect_targets("Stethoscope", 1) || !expect_targets("BloodPressor", 1) || !expect_targets("Shock", 2) ||
        !expect_targets("EnergyBottle", 1) || !expect_targets("Thermometer", 1) || !expect_targets("TakeBlood", 1) ||
        !expect_targets("Injection", 1))
        return survey;
    survey.mouth = survey.probes["Thermometer"].targets[0];
    survey.ok = true;
    return survey;
}

// Gives every treatment that the checklist card does not mark yet (the X-ray and the runny nose, which have
// no line, always), page by page, then waits for the healing under the bandages and the plaster. Starts on
// page 1 with nothing open; ends with the script just past the last treatment.
inline void Treat_Everything(Hospital_Script& s, Hospital_Survey& v) {
    std::map<std::string, bool> marked;
    {
        const Json now = s.look();
        std::vector<const Json*> marks;
        for (const Json& n : now["nodes"].items())
            if (n["image"].is("Note_Right_Mark.png") || n["image"].is("Note_Right_UnMark.png")) marks.push_back(&n);
        EXPECT_EQ(marks.size(), Checklist_Tools().size());
        for (std::size_t k = 0; k < marks.size() && k < Checklist_Tools().size(); ++k)
            marked[Checklist_Tools()[k]] = (*marks[k])["image"].is("Note_Right_Mark.png");
    }
    const auto todo = [&](const char* tool) { return !marked[tool]; };
    const auto aim = [&](const char* tool, Pt target) { return target - v.probes[tool].hit_from_finger; };
    const auto press = [&](const char* tool) {
        s.down(v.probes[tool].button);
        s.wait(0.1);
    };
    // Lifts the finger over an open picker and taps its thumbnail n.
    const auto pick = [&](const char* thumb_pattern, int n) {
        s.up();
        s.wait(0.8);
        const Json picker = s.look();
        const Json* thumb = Node(picker, Numbered(thumb_pattern, n), "MenuItem");
        EXPECT_TRUE(thumb && Popped_In(*thumb)) << Numbered(thumb_pattern, n) << " in the open picker";
        if (thumb) s.tap(Centre_Of(*thumb));
        s.wait(2.8);  // the shelf drops back in
    };
    const auto go_to_page = [&](int p) {
        while (v.page < p) s.tap(v.next_btn), s.wait(0.4), ++v.page;
        while (v.page > p) s.tap(v.prev_btn), s.wait(0.4), --v.page;
        s.wait(2.8);
    };
    const auto give = [&](const char* tool, Pt target, bool wiggle = false) {
        press(tool);
        s.glide(aim(tool, target));
        if (wiggle) s.wiggle();
    };

    // Page 1: X-ray, stethoscope (six readings with the finger down), blood pressure (the check is pushed,
    // pumped to its end and left with its back button).
    press("XRay");
    s.glide({384, 600});
    s.glide({420, 450});
    s.up();
    s.wait(0.5);
    if (todo("Stethoscope")) {
        give("Stethoscope", v.probes["Stethoscope"].targets[0]);
        s.wait(6.6);
        s.up();
        s.wait(0.5);
    }
    if (todo("BloodPressor")) {
        give("BloodPressor", v.probes["BloodPressor"].targets[0]);
        s.up();
        s.wait(0.8);
        const Json check = s.look();
        EXPECT_NE(scenario::findNode(check, "class", "Blood_Pressure"), nullptr) << "the check is pushed";
        const Json* pump = Node(check, "Blood_Pressure_Meter_Play.png", "Sprite");
        const Json* back = Node(check, "Menu_Back.png", "MenuItem");
        if (!pump || !back) {
            ADD_FAILURE() << "no pump or back button in the check";
            return;
        }
        s.down(Centre_Of(*pump));
        s.wait(6.5);
        s.up();
        s.wait(1.0);
        s.tap(Centre_Of(*back));
        s.wait(0.8);
    }

    // Page 2: shock paddles (one place reaches both circles), energy drip, thermometer (left in the mouth,
    // it goes on counting).
    go_to_page(2);
    if (todo("Shock")) {
        const auto& c = v.probes["Shock"].targets;
        give("Shock", {(c[0].x + c[1].x) / 2, (c[0].y + c[1].y) / 2});
        s.up();
        s.wait(0.5);
    }
    if (todo("EnergyBottle")) {
        give("EnergyBottle", v.probes["EnergyBottle"].targets[0]);
        pick("EnergyBottle%d_Color.png", 4);
    }
    if (todo("Thermometer")) {
        give("Thermometer", v.mouth, true);
        s.up();
        s.wait(0.5);
    }

    // Page 3: the splinters onto the plate, the blood sample (it fills for 5 s), the cotton over each wound.
    go_to_page(3);
    if (todo("Plucker")) {
        const Json now = s.look();
        std::vector<Pt> splinters;
        for (int k = 1; k <= 4; ++k)
            for (const Json* n : Nodes(now, Numbered("Craker%d.png", k), "Sprite"))
                if (Pt c = Centre_Of(*n); c.x < 640 && On_Screen(c)) splinters.push_back(c);
        // From the top down, so that no splinter lies in the way down to the next one.
        std::sort(splinters.begin(), splinters.end(), [](Pt a, Pt b) { return a.y > b.y; });
        std::optional<Pt> plate;
        for (const Pt splinter : splinters) {
            press("Plucker");
            const Pt over = aim("Plucker", splinter);
            s.glide({v.probes["Plucker"].button.x, 1000}, 8);
            s.glide({over.x, 1000}, 8);
            s.glide(over);
            s.wait(0.3);
            if (!plate) {
                const Json picked = s.look();
                const Json* p = Node(picked, "Dustcontainer_Plate.png", "Sprite");
                if (!p || !On_Screen(Centre_Of(*p))) {
                    ADD_FAILURE() << "the plate comes in when a splinter is picked";
                    return;
                }
                plate = Centre_Of(*p);
            }
            s.glide(aim("Plucker", *plate));
            s.wiggle();  // the splinter hangs where the tip was a move ago
            s.up();
            s.wait(0.4);
        }
    }
    if (todo("TakeBlood")) {
        give("TakeBlood", v.probes["TakeBlood"].targets[0], true);
        s.up();
        s.wait(0.5);
    }
    const Json ailments = s.look();
    std::vector<Pt> wounds, open_wounds, eyes;
    for (int k = 1; k <= 7; ++k)
        for (const Json* n : Nodes(ailments, Numbered("Injury%d_Blood.png", k), "Sprite")) {
            wounds.push_back(Centre_Of(*n));
            if ((*n)["opacity"].asNumber() > 0) open_wounds.push_back(Centre_Of(*n));
        }
    for (const Json* n : Nodes(ailments, std::to_string(s.patient()) + "_Eye_Injury.png", "Sprite")) eyes.push_back(Centre_Of(*n));
    EXPECT_EQ(wounds.size(), 7u);
    EXPECT_EQ(eyes.size(), 2u);
    if (todo("Cotton")) {
        press("Cotton");
        for (const Pt wound : wounds) s.glide(aim("Cotton", wound), 6);
        s.up();
        s.wait(0.5);
    }

    // Page 4: a bandage piece on each open wound (each lift opens the bandage picker), eye drops, injection.
    go_to_page(4);
    if (todo("Bandages"))
        for (std::size_t k = 0; k < open_wounds.size(); ++k) {
            give("Bandages", open_wounds[k]);
            pick("Bandaid_Color_Thumb%d.png", static_cast<int>(k) + 3);
        }
    if (todo("EyeDrop") && eyes.size() == 2) {
        give("EyeDrop", eyes[0]);
        s.glide(aim("EyeDrop", eyes[1]), 6);
        s.up();
        s.wait(0.5);
    }
    if (todo("Injection")) {
        give("Injection", v.probes["Injection"].targets[0], true);
        pick("InjectionColor%d_Thumb.png", 7);
    }

    // Page 5: plaster (its picker lays it on the cut), tissue, the pills left, syrup.
    go_to_page(5);
    const Json page5 = s.look();
    if (todo("Plaster")) {
        const Json* cut = Node(page5, "Plaster_Problem.png", "Sprite");
        const Json* plaster = Node(page5, std::to_string(s.patient()) + "_Hand_Plaster.png", "Sprite");
        if (!cut) {
            ADD_FAILURE() << "no hand cut";
            return;
        }
        if (!plaster || !(*plaster)["visible"].asBool()) {
            give("Plaster", Centre_Of(*cut));
            pick("Plaster_Color_Thumb%d.png", 2);
        }
    }
    press("Tisue");
    s.wait(0.6);  // the runny-nose drop grows in 0.5 s
    const Json nose = s.look();
    if (const Json* drop = Node(nose, "Nose_Drop.png", "Sprite"))
        s.glide(aim("Tisue", Centre_Of(*drop)));
    else
        ADD_FAILURE() << "no runny nose";
    s.up();
    s.wait(0.5);
    if (todo("Pills")) {
        int left = 0;
        for (int k = 1; k <= 6; ++k)
            if (const Json* pill = Node(page5, Numbered("Pills_%d.png", k), "Sprite"); pill && Popped_In(*pill)) ++left;
        for (int pill = 0; pill < left; ++pill) {
            give("Pills", v.mouth);
            s.up();
            s.wait(0.7);
        }
    }
    if (todo("SirupBottle")) {
        give("SirupBottle", v.mouth);
        s.up();
        s.wait(0.5);
    }
}

}  // namespace hospital
