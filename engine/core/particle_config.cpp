/*
 * Turns a particle plist into a ParticleConfig, or into one error message. parse loads the XML,
 * readDict flattens the dict into a map of typed values, and a Reader copies the known keys from
 * that map into the config, leaving the defaults where a key is missing. readDict and Reader write
 * to the same message string: readDict's failure ends the parse at once, while Reader keeps its
 * first error and lets the remaining reads run until one check at the end. The blend factors,
 * lifespan and emission rate are settled after the plain number keys, since the rate may depend on
 * the lifespan. galaxy fills a config directly, without any file.
 */
#include "engine/core/particle_config.h"

#include <cmath>
#include <cstring>
#include <map>
#include <string>

#include <pugixml.hpp>

#include "engine/core/number_text.h"

namespace engine {

namespace {

// Largest emitter a file may ask for; the system allocates all of it up front.
constexpr int kMaxParticlesLimit = 100000;

// One value of the dict. Kinds not understood here, such as a nested array, are kept as Other
// rather than refused, so they matter only if a Reader asks for their key.
struct PlistValue {
    enum class Type { Number, String, Bool, Other } type = Type::Other;
    // Set for Number, and for Bool as 1 or 0; Reader::number still refuses a Bool.
    double number = 0.0;
    std::string text;
    // Points at the element's name inside the XML document, so the document must outlive the dict.
    // In parse, doc is declared before values and is destroyed after it.
    const char* element = "";
};

using PlistDict = std::map<std::string, PlistValue, std::less<>>;

// Trims blanks at both ends, then needs the whole rest to be one finite number. Text that is empty
// or all blanks fails, and out keeps its old value on failure.
bool parseNumber(const char* text, double& out) {
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r') ++text;
    const char* end = text + std::strlen(text);
    while (end > text && (end[-1] == ' ' || end[-1] == '\t' || end[-1] == '\n' || end[-1] == '\r')) --end;
    // parseDouble takes no leading '+', so it is stepped over here: "+5" reads as 5.
    if (text != end && *text == '+') ++text;
    const auto value = parseDouble(std::string_view(text, static_cast<std::size_t>(end - text)));
    // parseDouble accepts the words inf and nan, which no field of a config should receive.
    if (!value || !std::isfinite(*value)) return false;
    out = *value;
    return true;
}

// Reads the <key>/<value> pairs of a plist dict.
bool readDict(const pugi::xml_node& dict, PlistDict& out, std::string& error) {
    for (pugi::xml_node node = dict.first_child(); node; node = node.next_sibling()) {
        // Comments and stray text between the elements are passed over.
        if (node.type() != pugi::node_element) continue;
        if (std::strcmp(node.name(), "key") != 0) {
            error = std::string("expected <key> in <dict>, found <") + node.name() + ">";
            return false;
        }
        const std::string key = node.child_value();
        pugi::xml_node value = node.next_sibling();
        while (value && value.type() != pugi::node_element) value = value.next_sibling();
        // Two keys in a row mean that the first has no value; taking the second <key> as its value
        // would shift every pair after it.
        if (!value || std::strcmp(value.name(), "key") == 0) {
            error = "key \"" + key + "\" has no value";
            return false;
        }
        PlistValue v;
        v.element = value.name();
        const std::string_view name = value.name();
        if (name == "real" || name == "integer") {
            v.type = PlistValue::Type::Number;
            // Numbers are checked for every key, also for those the config never reads, so one
            // malformed <real> anywhere in this dict refuses the file.
            if (!parseNumber(value.child_value(), v.number)) {
                error = "key \"" + key + "\": <" + std::string(name) + "> holds \"" + value.child_value() +
                        "\", which is not a finite number";
                return false;
            }
        } else if (name == "string") {
            v.type = PlistValue::Type::String;
            v.text = value.child_value();
        } else if (name == "true" || name == "false") {
            v.type = PlistValue::Type::Bool;
            v.number = name == "true" ? 1.0 : 0.0;
        }
        // A key that occurs twice keeps its last value.
        out[key] = std::move(v);
        // Moves on to the value, so that the loop's own step goes to the next key.
        node = value;
    }
    return true;
}

// Typed access to the dict that remembers the first type error.
class Reader {
public:
    // The error string must be empty at this point, because ok() takes any text in it for a
    // failure. Both arguments are held by reference and have to outlive the Reader.
    Reader(const PlistDict& dict, std::string& error) : dict_(dict), error_(error) {}

    bool has(std::string_view key) const { return dict_.find(key) != dict_.end(); }

    void number(std::string_view key, float& out) {
        // Starts from the current value, so a missing key gives the same float back after the trip
        // through double.
        double d = out;
        number(key, d);
        out = static_cast<float>(d);
    }
    void number(std::string_view key, double& out) {
        const auto it = dict_.find(key);
        // A missing key is not an error; the caller's default stays.
        if (it == dict_.end()) return;
        if (it->second.type == PlistValue::Type::Number) {
            out = it->second.number;
        } else {
            fail("key \"" + std::string(key) + "\" should be a number (<real> or <integer>), found <" +
                 it->second.element + ">");
        }
    }
    // Goes through number, so a <real> holding 220.0 is accepted as 220, while 2.5 is refused.
    void integer(std::string_view key, int& out) {
        double d = out;
        number(key, d);
        // The range is tested before the cast, because converting a double outside int's range is
        // undefined.
        if (d != std::floor(d) || d < -2147483648.0 || d > 2147483647.0) {
            fail("key \"" + std::string(key) + "\" should be a whole number");
            return;
        }
        out = static_cast<int>(d);
    }
    void string(std::string_view key, std::string& out) {
        const auto it = dict_.find(key);
        if (it == dict_.end()) return;
        if (it->second.type == PlistValue::Type::String) {
            out = it->second.text;
        } else {
            fail("key \"" + std::string(key) + "\" should be a <string>, found <" + it->second.element + ">");
        }
    }
    void fail(std::string message) {
        // Later errors are dropped, so the order of the reads in parse decides which one is
        // reported.
        if (error_.empty()) error_ = std::move(message);
    }
    bool ok() const { return error_.empty(); }

private:
    const PlistDict& dict_;
    std::string& error_;
};

// The number keys of the file, in the order they are read (the first bad one is the one reported), and the
// field each sets.
struct NumberKey {
    std::string_view name;
    // A plain function pointer that picks the field out of a given config, so one constant table
    // serves every config.
    float& (*field)(ParticleConfig&);
};

// Makes one such function for each member named as a template argument; part below does the same
// for a member of a member, such as the x of sourcePosition.
template <auto Member>
float& field(ParticleConfig& c) {
    return c.*Member;
}
template <auto Member, auto Part>
float& part(ParticleConfig& c) {
    return (c.*Member).*Part;
}

// File names and field names do not always match: maxRadius sets startRadius and minRadius sets
// endRadius. The spelling of the keys varies too, as in radialAcceleration beside
// radialAccelVariance. A key absent from the file leaves its field at the default.
constexpr NumberKey kNumberKeys[] = {
    {"particleLifespan", field<&ParticleConfig::life>},
    {"particleLifespanVariance", field<&ParticleConfig::lifeVar>},
    {"angle", field<&ParticleConfig::angle>},
    {"angleVariance", field<&ParticleConfig::angleVar>},
    {"sourcePositionx", part<&ParticleConfig::sourcePosition, &Vec2::x>},
    {"sourcePositiony", part<&ParticleConfig::sourcePosition, &Vec2::y>},
    {"sourcePositionVariancex", part<&ParticleConfig::sourcePositionVar, &Vec2::x>},
    {"sourcePositionVariancey", part<&ParticleConfig::sourcePositionVar, &Vec2::y>},
    {"startParticleSize", field<&ParticleConfig::startSize>},
    {"startParticleSizeVariance", field<&ParticleConfig::startSizeVar>},
    {"finishParticleSize", field<&ParticleConfig::endSize>},
    {"finishParticleSizeVariance", field<&ParticleConfig::endSizeVar>},
    {"startColorRed", part<&ParticleConfig::startColor, &Color4F::r>},
    {"startColorGreen", part<&ParticleConfig::startColor, &Color4F::g>},
    {"startColorBlue", part<&ParticleConfig::startColor, &Color4F::b>},
    {"startColorAlpha", part<&ParticleConfig::startColor, &Color4F::a>},
    {"startColorVarianceRed", part<&ParticleConfig::startColorVar, &Color4F::r>},
    {"startColorVarianceGreen", part<&ParticleConfig::startColorVar, &Color4F::g>},
    {"startColorVarianceBlue", part<&ParticleConfig::startColorVar, &Color4F::b>},
    {"startColorVarianceAlpha", part<&ParticleConfig::startColorVar, &Color4F::a>},
    {"finishColorRed", part<&ParticleConfig::endColor, &Color4F::r>},
    {"finishColorGreen", part<&ParticleConfig::endColor, &Color4F::g>},
    {"finishColorBlue", part<&ParticleConfig::endColor, &Color4F::b>},
    {"finishColorAlpha", part<&ParticleConfig::endColor, &Color4F::a>},
    {"finishColorVarianceRed", part<&ParticleConfig::endColorVar, &Color4F::r>},
    {"finishColorVarianceGreen", part<&ParticleConfig::endColorVar, &Color4F::g>},
    {"finishColorVarianceBlue", part<&ParticleConfig::endColorVar, &Color4F::b>},
    {"finishColorVarianceAlpha", part<&ParticleConfig::endColorVar, &Color4F::a>},
    {"rotationStart", field<&ParticleConfig::startSpin>},
    {"rotationStartVariance", field<&ParticleConfig::startSpinVar>},
    {"rotationEnd", field<&ParticleConfig::endSpin>},
    {"rotationEndVariance", field<&ParticleConfig::endSpinVar>},
    {"gravityx", part<&ParticleConfig::gravity, &Vec2::x>},
    {"gravityy", part<&ParticleConfig::gravity, &Vec2::y>},
    {"speed", field<&ParticleConfig::speed>},
    {"speedVariance", field<&ParticleConfig::speedVar>},
    {"radialAcceleration", field<&ParticleConfig::radialAccel>},
    {"radialAccelVariance", field<&ParticleConfig::radialAccelVar>},
    {"tangentialAcceleration", field<&ParticleConfig::tangentialAccel>},
    {"tangentialAccelVariance", field<&ParticleConfig::tangentialAccelVar>},
    {"maxRadius", field<&ParticleConfig::startRadius>},
    {"maxRadiusVariance", field<&ParticleConfig::startRadiusVar>},
    {"minRadius", field<&ParticleConfig::endRadius>},
    {"minRadiusVariance", field<&ParticleConfig::endRadiusVar>},
    {"rotatePerSecond", field<&ParticleConfig::rotatePerSecond>},
    {"rotatePerSecondVariance", field<&ParticleConfig::rotatePerSecondVar>},
};

}  // namespace

// On failure returns nullopt and, when error is not null, stores the reason there; on success
// *error is left untouched.
std::optional<ParticleConfig> ParticleConfig::parse(std::string_view xml, std::string* error) {
    std::string message;
    const auto failed = [&](std::string why) -> std::optional<ParticleConfig> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };

    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        return failed("not a valid XML document (" + std::string(parsed.description()) + " at byte " +
                      std::to_string(parsed.offset) + ")");
    }
    pugi::xml_node dict = doc.child("plist").child("dict");
    // A document whose root is the dict itself, with no <plist> around it, is accepted as well.
    if (!dict) dict = doc.child("dict");
    if (!dict) return failed("no <dict> under <plist>: this is not a particle plist");

    PlistDict values;
    if (!readDict(dict, values, message)) return failed(message);
    Reader r(values, message);
    // The only key a file must have.
    if (!r.has("maxParticles")) return failed("the key \"maxParticles\" is missing");

    ParticleConfig c;
    // Without the key the emitter is in gravity mode.
    int emitterType = 0;
    r.integer("emitterType", emitterType);
    if (r.ok() && emitterType != 0 && emitterType != 1) {
        r.fail("emitterType is " + std::to_string(emitterType) + "; it should be 0 (gravity) or 1 (radius)");
    }
    c.mode = emitterType == 1 ? Mode::Radius : Mode::Gravity;

    r.integer("maxParticles", c.maxParticles);
    // Checked only while no error stands, as after a failed read the number is just the default.
    if (r.ok() && (c.maxParticles < 0 || c.maxParticles > kMaxParticlesLimit)) {
        r.fail("maxParticles is " + std::to_string(c.maxParticles) + "; it should be 0.." +
               std::to_string(kMaxParticlesLimit));
    }
    r.number("duration", c.duration);  // the one double: seconds, -1 for ever
    for (const NumberKey& key : kNumberKeys) r.number(key.name, key.field(c));
    r.string("textureFileName", c.texture);
    // A missing key passes -1 on to blendFactorFromGL, along with the factor the config already
    // has.
    int src = -1, dst = -1;
    r.integer("blendFuncSource", src);
    r.integer("blendFuncDestination", dst);
    c.blend.src = blendFactorFromGL(src, c.blend.src);
    c.blend.dst = blendFactorFromGL(dst, c.blend.dst);
    // Must come after the number keys and before the rate is worked out, which divides by life
    // only when it is above zero.
    if (c.life < 0.0f) c.life = 0.0f;

    // Asks for the key itself, so a rate of 0 written in the file stays 0 and is not replaced.
    // When the key is missing, 100 particles with a life of 2 seconds give 50 a second, and a life
    // of 0 gives a rate of 0.
    if (r.has("emissionRate")) {
        r.number("emissionRate", c.emissionRate);
        if (c.emissionRate < 0.0f) c.emissionRate = 0.0f;
    } else {
        // Files of the designer tools leave the rate implicit: a full emitter over one lifespan.
        c.emissionRate = c.life > 0.0f ? static_cast<float>(c.maxParticles) / c.life : 0.0f;
    }
    // The one check for all reads since the Reader was made; it keeps a partly filled config from
    // being returned.
    if (!r.ok()) return failed(message);
    return c;
}

ParticleConfig ParticleConfig::galaxy() {
    // A slow warm whirl: dots born on a ring spiral in towards the centre while turning, glowing
    // gold to ember red and fading out, drawn additively so that overlapping dots brighten.
    ParticleConfig c;
    c.mode = Mode::Radius;
    c.maxParticles = 220;
    c.duration = -1.0;
    c.life = 3.0f;
    c.lifeVar = 0.8f;
    // 220 / 3, about 73 a second: the rule parse uses for a missing rate. maxParticles and life
    // must be set before this line.
    c.emissionRate = static_cast<float>(c.maxParticles) / c.life;
    // 180 degrees either side of 90 spans -90 to 270, the full circle, so dots start all round the
    // ring.
    c.angle = 90.0f;
    c.angleVar = 180.0f;
    c.startRadius = 70.0f;
    c.startRadiusVar = 20.0f;
    // Far below the starting radius of 70, which makes the dots travel inwards.
    c.endRadius = 4.0f;
    c.rotatePerSecond = 110.0f;
    c.rotatePerSecondVar = 25.0f;
    c.startSize = 28.0f;
    c.startSizeVar = 10.0f;
    c.endSize = 8.0f;
    c.startColor = {1.0f, 0.72f, 0.30f, 0.9f};
    c.startColorVar = {0.0f, 0.12f, 0.10f, 0.1f};
    // Alpha ends at 0, and its variance below is 0 too, so no dot is still visible when its life
    // runs out.
    c.endColor = {0.85f, 0.22f, 0.08f, 0.0f};
    c.endColorVar = {0.1f, 0.05f, 0.05f, 0.0f};
    c.blend = BlendFunc::additive();
    return c;
}

}  // namespace engine
