// The trace: the exact line of every event, escaping, what attaching to an engine records, the file
// writer, and the node-tree dump.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/audio.h"
#include "engine/core/content.h"
#include "engine/core/engine.h"
#include "engine/core/frame_loop.h"
#include "engine/core/label.h"
#include "engine/core/layer.h"
#include "engine/core/log.h"
#include "engine/core/menu.h"
#include "engine/core/menu_item.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "engine/script/trace.h"
#include "scenarios/scenario.h"

namespace {

using scenario::Json;

struct Lines {
    std::vector<std::string> text;
    // The returned function keeps a pointer to this object, so a Lines must stay where it is and
    // outlive the trace that writes to it. The view is copied into a string because it need not
    // stay valid after the call.
    engine::Trace::LineSink sink() {
        return [this](std::string_view line) { text.emplace_back(line); };
    }
    Json parsed(std::size_t i) const {
        std::string error;
        auto v = Json::parse(text.at(i), &error);
        EXPECT_TRUE(v) << error << ": " << text.at(i);
        // A line that does not parse has already been recorded as a failure above. An empty value
        // is returned so that the test can go on without dereferencing a missing result.
        return v ? *v : Json();
    }
};

// The rows fix the value formats as well as the field names. A float is written in its short form:
// 0.9f gives 0.9, not 0.899999976, and 10.0f gives 10. A stored text becomes a JSON number or
// boolean where it reads as one, so "1.0" is written as 1, while "inf" stays a string because JSON
// has no infinity. A host call without an argument has no "arg" field.
TEST(Trace, WritesEachEventAsOneLineWithItsFields) {
    struct Case {
        std::function<void(engine::Trace&)> call;
        const char* line;  // without the leading "t" and "frame" (0 and 0 before attaching)
    };
    const Case cases[] = {
        {[](auto& t) { t.scene("HelloWorld", "replace"); }, R"("ev":"scene","name":"HelloWorld","op":"replace"})"},
        {[](auto& t) { t.music("Title.mp3", true); }, R"("ev":"music","file":"Title.mp3","loop":true})"},
        {[](auto& t) { t.stopMusic(); }, R"("ev":"stop_music"})"},
        {[](auto& t) { t.musicVolume(10.0f); }, R"("ev":"music_volume","v":10})"},
        {[](auto& t) { t.effectsVolume(0.9f); }, R"("ev":"effects_volume","v":0.9})"},
        {[](auto& t) { t.effect("Click.wav", false, 3); }, R"("ev":"effect","file":"Click.wav","loop":false,"id":3})"},
        {[](auto& t) { t.stopEffect(3); }, R"("ev":"stop_effect","id":3})"},
        {[](auto& t) { t.stopAllEffects(); }, R"("ev":"stop_all_effects"})"},
        {[](auto& t) { t.host("sendScreen", "Home Screen"); }, R"("ev":"host","op":"sendScreen","arg":"Home Screen"})"},
        {[](auto& t) { t.host("hideMore", std::nullopt); }, R"("ev":"host","op":"hideMore"})"},
        {[](auto& t) { t.store("Scale_Ratio", "0.9"); }, R"("ev":"store","key":"Scale_Ratio","value":0.9})"},
        {[](auto& t) { t.store("Scale_Ratio", "1.0"); }, R"("ev":"store","key":"Scale_Ratio","value":1})"},
        {[](auto& t) { t.store("Ad_Gravity_Bottom", "false"); },
         R"("ev":"store","key":"Ad_Gravity_Bottom","value":false})"},
        {[](auto& t) { t.store("X", "inf"); }, R"("ev":"store","key":"X","value":"inf"})"},
        {[](auto& t) { t.log(engine::LogLevel::Warning, "Files", "no x.png"); },
         R"("ev":"log","level":"warning","tag":"Files","msg":"no x.png"})"},
        {[](auto& t) { t.missingAsset("x.png"); }, R"("ev":"missing_asset","file":"x.png"})"},
        {[](auto& t) { t.screenshot("shot.png"); }, R"("ev":"screenshot","file":"shot.png"})"},
        {[](auto& t) { t.dumpRunningScene(); }, R"("ev":"dump","nodes":[]})"},
    };
    for (const Case& c : cases) {
        Lines lines;
        // A new trace for each row keeps the time and frame at zero and the line count at one.
        engine::Trace trace(lines.sink());
        c.call(trace);
        ASSERT_EQ(lines.text.size(), 1u) << c.line;
        // The sink gets the line feed as part of the line, so a sink that writes to a file has
        // nothing to add.
        EXPECT_EQ(lines.text[0], std::string(R"({"t":0,"frame":0,)") + c.line + "\n");
        EXPECT_EQ(trace.linesWritten(), 1u);
    }
}

TEST(Trace, EscapesStringsSoEveryLineStaysValidJson) {
    Lines lines;
    engine::Trace trace(lines.sink());
    // The last parts are joined as strings because of the NUL byte: the constructor with a length
    // of 4 keeps it, where a plain literal would end at it. The text also holds a byte that is not
    // valid UTF-8 and, at the end, a three-byte character missing its last byte.
    const std::string message = std::string("say \"hi\"\\ \n\t\r\b\f\x01\x7f caf\xC3\xA9 \xE2\x98\x83 bad\xFF end") +
                                std::string("\0nul", 4) + " cut\xE2\x98";
    trace.log(engine::LogLevel::Info, "T\"ag", message);
    ASSERT_EQ(lines.text.size(), 1u);
    EXPECT_EQ(lines.text[0],
              "{\"t\":0,\"frame\":0,\"ev\":\"log\",\"level\":\"info\",\"tag\":\"T\\\"ag\",\"msg\":"
              "\"say \\\"hi\\\"\\\\ \\n\\t\\r\\b\\f\\u0001\\u007f caf\xC3\xA9 \xE2\x98\x83 bad\xEF\xBF\xBD end"
              "\\u0000nul cut\xEF\xBF\xBD\xEF\xBF\xBD\"}\n");
    // Parsing the line gives back the original message except for the invalid bytes, which are
    // lost to the replacement character. The NUL survives and does not shorten the text.
    const std::string decoded =
        std::string("say \"hi\"\\ \n\t\r\b\f\x01\x7f caf\xC3\xA9 \xE2\x98\x83 bad\xEF\xBF\xBD end") +
        std::string("\0nul", 4) + " cut\xEF\xBF\xBD\xEF\xBF\xBD";
    EXPECT_EQ(lines.parsed(0)["msg"].asString(), decoded);
}

// A layer whose class name is its own, as a game layer's is.
struct Test_Layer : engine::Layer {
    // A scene event names the scene by this class name, and a dump writes it as the layer's
    // "class".
    const char* className() const override { return "Test_Layer"; }
};

std::unique_ptr<engine::Scene> sceneWithLayer() {
    auto scene = engine::Scene::create();
    scene->addChild(std::make_unique<Test_Layer>());
    return scene;
}

class TraceAttached : public ::testing::Test {
protected:
    TraceAttached() {
        auto a = std::make_unique<engine::RecordingAudio>();
        // The plain pointer is taken before ownership moves to the engine. It lets the tests look
        // at the engine's own audio even while a trace stands in front of it.
        audio = a.get();
        engine.setAudio(std::move(a));
        // Pictures get a made-up size of 100 x 50, so sprites can be built and measured without
        // image files.
        engine.setImageSource(std::make_unique<engine::FakeImageSource>(engine::Size{100, 50}));
    }
    // The scenes are released here, while the engine and the other members still exist; members
    // are destroyed after this body has run.
    ~TraceAttached() override { engine.director().clear(); }

    void frame() { loop.step(1.0 / 60.0, nullptr); }

    engine::Engine engine;
    // Built from the engine, so it has to be declared after it.
    engine::FrameLoop loop{engine};
    engine::RecordingAudio* audio = nullptr;
    Lines lines;
};

TEST_F(TraceAttached, RecordsScenesAudioStoreMissingAssetsAndLogWithGameTime) {
    engine::Trace trace(lines.sink());
    trace.attach(engine);
    // The scene does not change at this call but inside the next frame, which is why the first
    // line of the trace says frame 1.
    engine.director().runWithScene(sceneWithLayer());
    frame();
    for (int i = 0; i < 89; ++i) frame();
    // Now 90 frames have run: 1.5 s of game time.
    const unsigned id = engine::audio().playEffect("Click.wav", true);
    engine::audio().setMusicVolume(10.0f);
    engine::audio().playMusic("Title.mp3", true);
    engine.defaults().setFloat("Scale_Ratio", 0.9f);
    engine.defaults().setBool("Ad_Gravity_Bottom", true);
    engine.reportMissingAsset("Nothing.png");
    engine::logInfo("Test", "hello %d", 7);
    engine.director().replaceScene(engine::Scene::create());
    frame();

    std::vector<std::string> events;
    for (std::size_t i = 0; i < lines.text.size(); ++i) events.push_back(lines.parsed(i)["ev"].asString());
    const Json first = lines.parsed(0);
    EXPECT_EQ(first.text(), R"({"t":0,"frame":1,"ev":"scene","name":"Test_Layer","op":"run"})");

    // Returns the first line with this event, so "store" finds the Scale_Ratio entry and not the
    // boolean stored after it. When there is none, the failure is recorded and an empty value lets
    // the remaining checks run.
    const auto find = [&](std::string_view ev) {
        for (std::size_t i = 0; i < lines.text.size(); ++i)
            if (lines.parsed(i)["ev"].is(ev)) return lines.parsed(i);
        ADD_FAILURE() << "no " << ev;
        return Json();
    };
    const Json effect = find("effect");
    EXPECT_EQ(effect["t"].asNumber(), 1.5);
    EXPECT_EQ(effect["frame"].asNumber(), 90);
    EXPECT_EQ(effect["id"].asNumber(), double(id));
    EXPECT_TRUE(effect["loop"].asBool());
    EXPECT_EQ(find("music_volume")["v"].asNumber(), 10);
    EXPECT_EQ(find("music")["file"].asString(), "Title.mp3");
    EXPECT_EQ(find("store")["value"].asNumber(), 0.9);
    EXPECT_EQ(find("missing_asset")["file"].asString(), "Nothing.png");
    bool logged = false;
    // A separate loop is needed because find() would stop at the first log line whatever its tag,
    // and the engine may log lines of its own.
    for (std::size_t i = 0; i < lines.text.size(); ++i) {
        const Json e = lines.parsed(i);
        if (e["ev"].is("log") && e["tag"].is("Test")) logged = e["msg"].is("hello 7");
    }
    EXPECT_TRUE(logged);
    const Json last = lines.parsed(lines.text.size() - 1);
    // The change of scene is recorded early in its frame: the frame number has already gone up to
    // 91, but the time is still the 90 / 60 = 1.5 s of the frames before. The new scene has no
    // layer to take a name from, so it is called "Scene".
    EXPECT_EQ(last.text(), R"({"t":1.5,"frame":91,"ev":"scene","name":"Scene","op":"replace"})");

    // The real audio behind the trace still hears everything.
    ASSERT_EQ(audio->events().size(), 3u);
    // Attaching puts the trace's audio in front of the engine's, and calls are passed on in their
    // order: effect, volume, music.
    EXPECT_EQ(audio->events()[0].op, engine::RecordingAudio::Op::PlayEffect);
    EXPECT_EQ(audio->events()[1].volume, 10.0f);
    EXPECT_EQ(audio->currentMusic(), "Title.mp3");
}

TEST_F(TraceAttached, DetachingGivesTheEngineItsOwnAudioBackAndStopsRecording) {
    {
        engine::Trace trace(lines.sink());
        trace.attach(engine);
        EXPECT_NE(&engine.audio(), audio);
    }  // detaches
    // Addresses are compared, so it must be the very object that was installed before attaching.
    EXPECT_EQ(&engine.audio(), audio);
    // After this point a log message, a stored value and a new scene must leave the line count
    // unchanged. The trace no longer exists, so a listener left behind would call into a destroyed
    // object.
    const std::size_t before = lines.text.size();
    engine::logInfo("Test", "after");
    engine.defaults().setBool("Ad_Gravity_Bottom", false);
    engine.director().runWithScene(sceneWithLayer());
    frame();
    EXPECT_EQ(lines.text.size(), before);
}

// Detaching may put the old audio back just when the trace's own audio is still the installed one.
// Otherwise it would throw away a replacement that someone else has set in the meantime.
TEST_F(TraceAttached, AudioInstalledAfterAttachingIsLeftInPlace) {
    engine::Trace trace(lines.sink());
    trace.attach(engine);
    auto replacement = std::make_unique<engine::RecordingAudio>();
    engine::Audio* raw = replacement.get();
    engine.setAudio(std::move(replacement));
    trace.detach();
    EXPECT_EQ(&engine.audio(), raw);
}

struct TempFile {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("pavrelo-trace-" + std::to_string(::getpid()) + ".jsonl");
    // A failed ASSERT returns from the test early, and the destructor still removes the file then.
    ~TempFile() { std::filesystem::remove(path); }
};

TEST(TraceFile, KeepsEveryLineWrittenAndReportsAFileItCannotOpen) {
    TempFile file;
    std::string error;
    {
        auto trace = engine::Trace::open(file.path, error);
        ASSERT_TRUE(trace) << error;
        trace->scene("A", "run");
        trace->host("showMore", std::nullopt);
        // Flushed line by line: readable while the trace is still open.
        std::ifstream in(file.path);
        // The braces matter: with parentheses this could be read as the declaration of a function
        // instead of a string filled from the file.
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::string parseError;
        EXPECT_EQ(scenario::parseLines(text, &parseError).size(), 2u);
        EXPECT_EQ(parseError, "");
    }
    // A directory cannot be opened for writing. The reason after the path comes from the system
    // and may differ, so just the start of the message is compared; rfind with position 0 returns
    // 0 when the text begins with that prefix.
    const auto dir = std::filesystem::temp_directory_path();
    EXPECT_FALSE(engine::Trace::open(dir, error));
    EXPECT_EQ(error.rfind("cannot open trace file " + dir.string() + ": ", 0), 0u) << error;
}

TEST(TraceFile, AFailedWriteIsReportedOnceAndNotCountedAsWritten) {
    std::string error;
    // On Linux this device opens normally and then refuses writes as if the disk were full, so the
    // error shows up while writing and not in open().
    auto trace = engine::Trace::open("/dev/full", error);
    if (!trace) GTEST_SKIP() << "no /dev/full here: " << error;
    std::vector<std::string> logged;
    const int sink = engine::addLogSink([&](engine::LogLevel, std::string_view tag, std::string_view msg) {
        if (tag == "Trace") logged.emplace_back(msg);
    });
    trace->scene("A", "run");
    trace->scene("B", "run");
    // The sink refers to `logged`, so it is removed before that vector goes out of scope. Two
    // lines failed by now, but one message is expected.
    engine::removeLogSink(sink);
    EXPECT_FALSE(trace->healthy());
    EXPECT_EQ(trace->linesWritten(), 0u);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("cannot write the trace file /dev/full"), std::string::npos) << logged[0];
}

class TraceDump : public TraceAttached {
protected:
    // scene
    //   Test_Layer
    //     menu: Menu at (0, 0), z 0
    //       play: MenuItemImage "Play.png" / "Play_On.png" / "Play_Off.png", disabled, at (50, 60)
    //     body: Sprite "Body.png" 200 x 100, at (300, 400), scale 2, z 1, tag 7
    //       shadow: Sprite "Shadow.png" (z -1, drawn before body), at (0, 0), anchor (0, 0)
    //       badge: Label "Hi" (font size 10: 12 x 10), z 2
    TraceDump() {
        // The pointer is kept as a FakeImageSource because the engine takes it as a plain
        // ImageSource, which it then owns. This source replaces the one that the base fixture
        // installed.
        images = new engine::FakeImageSource(engine::Size{100, 50});
        images->set("Body.png", {200, 100});
        engine.setImageSource(std::unique_ptr<engine::ImageSource>(images));
        auto s = sceneWithLayer();
        scene = s.get();
        engine.director().runWithScene(std::move(s));
        // The director takes the scene over during a frame, so one is run here; without it there
        // would be no running scene to dump.
        frame();
        engine::Node* layer = scene->children().front().get();

        // The body is added before the menu but has z 1 against the menu's 0. The dump must
        // therefore sort by z and not by the order of adding. The returned pointer is borrowed;
        // the layer owns the sprite.
        body = layer->addChild(engine::Sprite::create("Body.png"), 1, 7);
        body->setPosition(300, 400);
        body->setScale(2.0f);
        auto* shadow = body->addChild(engine::Sprite::create("Shadow.png"), -1);
        shadow->setAnchor({0, 0});
        shadow->setOpacity(128);
        shadow->setColor({10, 20, 30});
        body->addChild(engine::Label::create("Hi", "Comic", 10), 2);

        auto* menu = layer->addChild(engine::Menu::create());
        menu->setPosition(0, 0);
        auto* play = menu->addChild(
            std::make_unique<engine::MenuItemImage>("Play.png", "Play_On.png", nullptr, "Play_Off.png"));
        play->setPosition(50, 60);
        play->setEnabled(false);
        // Hidden nodes are still listed in a dump, marked as not visible.
        play->setVisible(false);
        play->setRotation(90);
    }

    // The trace is not attached here, since dump() is given its scene directly. The last line is
    // read because `lines` keeps what earlier calls wrote.
    Json dumpLine() {
        engine::Trace trace(lines.sink());
        trace.dump(*scene);
        return lines.parsed(lines.text.size() - 1);
    }

    engine::FakeImageSource* images = nullptr;
    engine::Scene* scene = nullptr;
    engine::Sprite* body = nullptr;
};

TEST_F(TraceDump, ListsTheTreeInDrawOrderWithEveryField) {
    const Json dump = dumpLine();
    const Json& nodes = dump["nodes"];
    std::vector<std::string> kinds;
    for (const Json& n : nodes.items()) kinds.push_back(n["kind"].asString());
    // "kind" is the general sort of node: the test layer is a Layer and the image button is a
    // MenuItem.
    EXPECT_EQ(kinds, (std::vector<std::string>{"Scene", "Layer", "Menu", "MenuItem", "Sprite", "Sprite", "Label"}));
    // An id is the node's place in draw order. A child drawn before its parent has the smaller id,
    // so a reader must not expect the parent earlier in the list: the shadow is 4 and its parent
    // is 5.
    for (std::size_t i = 0; i < nodes.size(); ++i) EXPECT_EQ(nodes[i]["id"].asNumber(), double(i));

    EXPECT_TRUE(nodes[0]["parent"].isNull());
    EXPECT_EQ(nodes[1]["class"].asString(), "Test_Layer");
    EXPECT_EQ(nodes[1]["parent"].asNumber(), 0);
    EXPECT_EQ(nodes[1]["box"].text(), "[0,0,768,1024]");

    // The menu (z 0) draws before the body (z 1).
    EXPECT_TRUE(nodes[2]["enabled"].asBool());
    const Json& play = nodes[3];
    EXPECT_EQ(play["image"].asString(), "Play_Off.png");  // what it shows now: disabled
    EXPECT_FALSE(play["enabled"].asBool(true));
    EXPECT_FALSE(play["visible"].asBool(true));
    EXPECT_EQ(play["rotation"].asNumber(), 90);
    EXPECT_EQ(play["parent"].asNumber(), 2);

    // The shadow (z -1) draws before its parent, whose id it still names.
    const Json& shadow = nodes[4];
    EXPECT_EQ(shadow["image"].asString(), "Shadow.png");
    EXPECT_EQ(shadow["parent"].asNumber(), 5);
    EXPECT_EQ(shadow["z"].asNumber(), -1);
    EXPECT_EQ(shadow["opacity"].asNumber(), 128);
    EXPECT_EQ(shadow["color"].text(), "[10,20,30]");
    // In the body's space at (0, 0), 100 x 50; the body (200 x 100, scale 2, at 300, 400) puts its own
    // corner at (100, 300), so the shadow covers (100, 300)..(300, 400) of the layer.
    EXPECT_EQ(shadow["box"].text(), "[100,300,200,100]");
    EXPECT_EQ(shadow["pos"].text(), "[0,0]");

    // The full text fixes the order of the fields and shows that a sprite has none of the extra
    // ones, such as "enabled" or "text". With the anchor in the middle and a scale of 2, the box
    // is 400 x 200 and starts at 300 - 200 = 100 and 400 - 100 = 300.
    EXPECT_EQ(nodes[5].text(),
              R"({"id":5,"parent":1,"kind":"Sprite","image":"Body.png","pos":[300,400],"box":[100,300,400,200],)"
              R"("z":1,"tag":7,"visible":true,"opacity":255,"scale":[2,2],"rotation":0,"color":[255,255,255]})");

    const Json& label = nodes[6];
    EXPECT_EQ(label["text"].asString(), "Hi");
    EXPECT_EQ(label["parent"].asNumber(), 5);
    EXPECT_FALSE(label.has("image"));
}

TEST_F(TraceDump, BoxesStayInTheLayerSpaceWhenTheSceneIsScaled) {
    scene->setAnchor({0.5f, 0.0f});
    scene->setScale(1.0f, 0.5f);  // the banner rescale shrinks the scene, not the layer's coordinates
    const Json dump = dumpLine();
    const Json* bodyNode = scenario::findNode(dump, "image", "Body.png");
    ASSERT_TRUE(bodyNode);
    // The same box as without the scaling. If the scene's own scale were counted, the height would
    // drop from 200 to 100. The scale still shows up on the scene's node.
    EXPECT_EQ((*bodyNode)["box"].text(), "[100,300,400,200]");
    EXPECT_EQ(dump["nodes"][std::size_t{0}]["scale"].text(), "[1,0.5]");
}

TEST_F(TraceDump, DumpOfTheRunningSceneIsTheDumpOfThatScene) {
    engine::Trace trace(lines.sink());
    // The trace is attached after the scene started, so it has seen no scene event.
    // dumpRunningScene() has to get the scene from the engine.
    trace.attach(engine);
    trace.dumpRunningScene();
    const Json viaEngine = lines.parsed(lines.text.size() - 1);
    trace.dump(*scene);
    const Json direct = lines.parsed(lines.text.size() - 1);
    EXPECT_EQ(viaEngine["nodes"].text(), direct["nodes"].text());
    EXPECT_EQ(viaEngine["nodes"].size(), 7u);
}

}  // namespace
