/*
 * Turns JSON text into AnimatorController::Builder calls, checking field types on the way. One
 * Reader goes through a whole parse and keeps the first error; the Read functions loop only while
 * it is ok, so a failure ends the work without exceptions. States are read twice: first into a
 * scratch builder whose result answers name lookups, then into the builder that is returned, after
 * the parameters and before the transitions. Builder calls made during a failure are discarded,
 * because Parse reaches the final Build only when the reader is still ok.
 */
#include "platform/anim/AnimatorControllerFile.h"

#include <optional>

#include "platform/storage/Files.h"
#include "platform/storage/JsonUtility.h"

namespace hf {

namespace {

// Walks the document and remembers the first problem with the path of the field at fault.
class Reader {
public:
    explicit Reader(std::string source) : source_(std::move(source)) {}

    // An empty error_ stands for success; this holds because Fail stores at least its separators.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // Later calls are ignored, so callers may go on reading after a problem and the message still
    // names the original cause. Source "hud.json", field "states[0].length" and what "must be
    // above 0" give "hud.json: states[0].length must be above 0".
    void Fail(const std::string& field, const std::string& what) {
        if (ok()) error_ = source_ + ": " + field + " " + what;
    }

    // The pointer refers into the parsed document and is valid only while that document lives
    // unchanged. Null alone does not mean failure: an absent optional key leaves the reader ok, an
    // absent required one records an error. A key holding JSON null counts as present, and the
    // typed readers then reject it.
    const Json* Member(const Json& object, const std::string& field, const char* key, bool required) {
        auto it = object.find(key);
        if (it == object.end()) {
            if (required) Fail(field + "." + key, "is missing");
            return nullptr;
        }
        return &*it;
    }

    // An empty result has two causes, an absent optional field or a recorded error, so a caller
    // that uses value_or must still have ok() checked before the outcome is used. Number, Integer
    // and Bool follow the same contract.
    std::optional<std::string> String(const Json& object, const std::string& field, const char* key, bool required) {
        const Json* v = Member(object, field, key, required);
        if (!v) return std::nullopt;
        if (!v->is_string()) {
            Fail(field + "." + key, "must be a string");
            return std::nullopt;
        }
        return v->get<std::string>();
    }

    std::optional<float> Number(const Json& object, const std::string& field, const char* key, bool required) {
        const Json* v = Member(object, field, key, required);
        if (!v) return std::nullopt;
        // Integers pass too, so a length written as 1 reads as 1.0.
        if (!v->is_number()) {
            Fail(field + "." + key, "must be a number");
            return std::nullopt;
        }
        return v->get<float>();
    }

    std::optional<int> Integer(const Json& object, const std::string& field, const char* key, bool required) {
        const Json* v = Member(object, field, key, required);
        if (!v) return std::nullopt;
        // Tests how the number is written, not its value: 3 passes, while 3.0 is parsed as
        // floating point and rejected.
        if (!v->is_number_integer()) {
            Fail(field + "." + key, "must be an integer");
            return std::nullopt;
        }
        return v->get<int>();
    }

    std::optional<bool> Bool(const Json& object, const std::string& field, const char* key, bool required) {
        const Json* v = Member(object, field, key, required);
        if (!v) return std::nullopt;
        if (!v->is_boolean()) {
            Fail(field + "." + key, "must be true or false");
            return std::nullopt;
        }
        return v->get<bool>();
    }

    // Three numbers, or (when `single`) one number or a list of one.
    std::optional<Vector3> Vector(const Json& v, const std::string& field, bool single) {
        // A scalar travels in x: an alpha written as 0.5 or [0.5] becomes (0.5, 0, 0).
        if (single && v.is_number()) return Vector3(v.get<float>(), 0.0f, 0.0f);
        const size_t n = single ? 1 : 3;
        if (!v.is_array() || v.size() != n) {
            Fail(field, single ? "must be a number" : "must be a list of 3 numbers");
            return std::nullopt;
        }
        Vector3 out{0.0f};
        for (size_t i = 0; i < n; ++i) {
            if (!v[i].is_number()) {
                Fail(field, "must hold numbers only");
                return std::nullopt;
            }
            out[static_cast<int>(i)] = v[i].get<float>();
        }
        return out;
    }

    // Absence yields null with no error, so callers can just skip the section. ReadStates, which
    // needs its list, adds that check itself.
    const Json* List(const Json& object, const std::string& field, const char* key) {
        const Json* v = Member(object, field, key, false);
        if (v && !v->is_array()) {
            Fail(field + "." + key, "must be a list");
            return nullptr;
        }
        return v;
    }

    // Callers run this before reading members, so a wrong element is reported under its own path
    // and not as a missing field.
    bool Object(const Json& v, const std::string& field) {
        if (v.is_object()) return true;
        Fail(field, "must be an object");
        return false;
    }

private:
    std::string source_;
    std::string error_;
};

// At("states", 2) gives "states[2]"; nested readers join such pieces with dots, as in
// "states[2].tweens[0]".
std::string At(const std::string& list, size_t i) { return list + "[" + std::to_string(i) + "]"; }

// An absent key gives Linear, an unknown name gives nullopt and an error. A value that is not a
// string also comes back as Linear, but with the error recorded, so the result alone does not
// prove success.
std::optional<Easing> EasingNamed(Reader& r, const Json& object, const std::string& field, const char* key) {
    const auto name = r.String(object, field, key, false);
    if (!name) return Easing::Linear;
    static const std::pair<const char*, Easing> kNames[] = {{"linear", Easing::Linear},
                                                            {"easeIn", Easing::EaseIn},
                                                            {"easeOut", Easing::EaseOut},
                                                            {"easeInOut", Easing::EaseInOut},
                                                            {"smoothStep", Easing::SmoothStep}};
    for (const auto& [n, e] : kNames) {
        if (*name == n) return e;
    }
    r.Fail(field + "." + key, "must be one of linear, easeIn, easeOut, easeInOut, smoothStep");
    return std::nullopt;
}

void ReadParameters(Reader& r, const Json& root, AnimatorController::Builder& b) {
    const Json* list = r.List(root, "", "parameters");
    if (!list) return;
    for (size_t i = 0; i < list->size() && r.ok(); ++i) {
        const std::string f = At("parameters", i);
        const Json& p = (*list)[i];
        if (!r.Object(p, f)) return;
        const auto name = r.String(p, f, "name", true);
        const auto type = r.String(p, f, "type", true);
        if (!name || !type) return;
        // A default of the wrong type records an error and hands the fallback to the builder; the
        // loop then stops on ok(). For a trigger the "default" key is not read.
        if (*type == "bool") b.Bool(*name, r.Bool(p, f, "default", false).value_or(false));
        else if (*type == "trigger") b.Trigger(*name);
        else if (*type == "float") b.Float(*name, r.Number(p, f, "default", false).value_or(0.0f));
        else if (*type == "int") b.Int(*name, r.Integer(p, f, "default", false).value_or(0));
        else r.Fail(f + ".type", "must be bool, trigger, float or int");
    }
}

// Serves both lists: key is the JSON member and also the label in error paths, while show picks
// the builder call. Must run after the State call for this state, because the builder attaches
// tracks to the last state.
void ReadActiveKeys(Reader& r, const Json& state, const std::string& f, const char* key, bool show,
                    AnimatorController::Builder& b) {
    const Json* list = r.List(state, f, key);
    if (!list) return;
    for (size_t i = 0; i < list->size() && r.ok(); ++i) {
        const std::string g = f + "." + At(key, i);
        if (!r.Object((*list)[i], g)) return;
        const auto path = r.String((*list)[i], g, "path", true);
        const float time = r.Number((*list)[i], g, "time", false).value_or(0.0f);
        if (!path) return;
        if (show) b.Show(*path, time);
        else b.Hide(*path, time);
    }
}

void ReadTweens(Reader& r, const Json& state, const std::string& f, AnimatorController::Builder& b) {
    const Json* list = r.List(state, f, "tweens");
    if (!list) return;
    for (size_t i = 0; i < list->size() && r.ok(); ++i) {
        const std::string g = f + "." + At("tweens", i);
        const Json& t = (*list)[i];
        if (!r.Object(t, g)) return;
        TweenTrack track;
        track.path = r.String(t, g, "path", false).value_or("");
        const auto channel = r.String(t, g, "channel", true);
        if (!channel) return;
        if (*channel == "position") track.channel = TweenChannel::LocalPosition;
        else if (*channel == "scale") track.channel = TweenChannel::LocalScale;
        else if (*channel == "euler") track.channel = TweenChannel::LocalEuler;
        else if (*channel == "alpha") track.channel = TweenChannel::Alpha;
        else return r.Fail(g + ".channel", "must be position, scale, euler or alpha");
        // Alpha takes one number and the other channels three, so the channel has to be known
        // before "from" and "to" are read.
        const bool single = track.channel == TweenChannel::Alpha;
        // An absent and a malformed "from" both leave track.from empty; only the ok() test below
        // tells them apart.
        if (const Json* from = r.Member(t, g, "from", false)) track.from = r.Vector(*from, g + ".from", single);
        const Json* to = r.Member(t, g, "to", true);
        if (!to) return;
        const auto toValue = r.Vector(*to, g + ".to", single);
        const auto start = r.Number(t, g, "start", false);
        const auto end = r.Number(t, g, "end", true);
        const auto easing = EasingNamed(r, t, g, "easing");
        // Testing the values is not enough: "from", "start" and "easing" can fail and still leave
        // something usable. A "start" of "x", for example, would otherwise become 0.
        if (!r.ok() || !toValue || !end || !easing) return;
        track.to = *toValue;
        track.start = start.value_or(0.0f);
        track.end = *end;
        track.easing = *easing;
        b.Tween(std::move(track));
    }
}

void ReadPoses(Reader& r, const Json& state, const std::string& f, AnimatorController::Builder& b) {
    const Json* list = r.List(state, f, "poses");
    if (!list) return;
    for (size_t i = 0; i < list->size() && r.ok(); ++i) {
        const std::string g = f + "." + At("poses", i);
        const Json& p = (*list)[i];
        if (!r.Object(p, g)) return;
        const auto time = r.Number(p, g, "time", true);
        const Json* bones = r.Member(p, g, "bones", true);
        // Order matters: bones is dereferenced only after the null test before it has passed.
        if (!time || !bones || !r.Object(*bones, g + ".bones")) return;
        BonePose pose;
        // Member names are the bone names. One bad bone ends the function before its pose reaches
        // the builder.
        for (auto it = bones->begin(); it != bones->end(); ++it) {
            const auto euler = r.Vector(it.value(), g + ".bones." + it.key(), false);
            if (!euler) return;
            pose.emplace_back(it.key(), *euler);
        }
        b.Pose(*time, std::move(pose));
    }
    if (const auto w = r.Number(state, f, "poseWeight", false)) b.PoseWeight(*w);
    if (const auto e = EasingNamed(r, state, f, "poseEasing")) b.PoseEasing(*e);
}

// Runs once for each of Parse's two builders. If the first run failed, the loop condition keeps
// the second from adding any state, and the first error stays.
void ReadStates(Reader& r, const Json& root, AnimatorController::Builder& b) {
    const Json* list = r.List(root, "", "states");
    // List returns null for a missing key and for a value that is not a list; in the second case
    // its own message was recorded first and this one is ignored.
    if (!list || list->empty()) return r.Fail("states", "must be a non-empty list");
    for (size_t i = 0; i < list->size() && r.ok(); ++i) {
        const std::string f = At("states", i);
        const Json& s = (*list)[i];
        if (!r.Object(s, f)) return;
        const auto name = r.String(s, f, "name", true);
        const auto length = r.Number(s, f, "length", true);
        if (!name || !length) return;
        if (*length <= 0.0f) return r.Fail(f + ".length", "must be above 0");
        // State has to come first, since Loop, Speed and the track calls below act on the last
        // state added.
        b.State(*name, *length).Loop(r.Bool(s, f, "loop", false).value_or(false));
        if (const auto speed = r.Number(s, f, "speed", false)) b.Speed(*speed);
        ReadActiveKeys(r, s, f, "show", true, b);
        ReadActiveKeys(r, s, f, "hide", false, b);
        ReadTweens(r, s, f, b);
        ReadPoses(r, s, f, b);
        if (const Json* events = r.List(s, f, "events")) {
            for (size_t k = 0; k < events->size() && r.ok(); ++k) {
                const std::string g = f + "." + At("events", k);
                if (!r.Object((*events)[k], g)) return;
                const auto time = r.Number((*events)[k], g, "time", true);
                const auto ev = r.String((*events)[k], g, "name", true);
                // Skipping the call is enough here: a missing or mistyped field has already
                // recorded the error that ends the loop.
                if (time && ev) b.Event(*time, *ev);
            }
        }
    }
}

// The first key found in the order bool, trigger, float, int decides the kind, so an object with
// both "bool" and "int" is a bool test. Likewise "above" wins over "below" and "equals" over
// "notEquals". Since contains has already found the key, a wrong type is the only way these
// required reads fail.
void ReadCondition(Reader& r, const Json& c, const std::string& g, AnimatorController::Builder& b) {
    if (!r.Object(c, g)) return;
    if (c.contains("bool")) {
        const auto p = r.String(c, g, "bool", true);
        const auto is = r.Bool(c, g, "is", false);
        // {"bool": "start"} without "is" tests for true.
        if (p) b.OnBool(*p, is.value_or(true));
    } else if (c.contains("trigger")) {
        if (const auto p = r.String(c, g, "trigger", true)) b.OnTrigger(*p);
    } else if (c.contains("float")) {
        const auto p = r.String(c, g, "float", true);
        if (!p) return;
        if (c.contains("above")) b.OnFloatGreater(*p, r.Number(c, g, "above", true).value_or(0.0f));
        else if (c.contains("below")) b.OnFloatLess(*p, r.Number(c, g, "below", true).value_or(0.0f));
        else r.Fail(g, "needs \"above\" or \"below\"");
    } else if (c.contains("int")) {
        const auto p = r.String(c, g, "int", true);
        if (!p) return;
        if (c.contains("equals")) b.OnInt(*p, r.Integer(c, g, "equals", true).value_or(0));
        else if (c.contains("notEquals")) b.OnIntNot(*p, r.Integer(c, g, "notEquals", true).value_or(0));
        else r.Fail(g, "needs \"equals\" or \"notEquals\"");
    } else {
        r.Fail(g, "must test a \"bool\", \"trigger\", \"float\" or \"int\"");
    }
}

// Takes the state list built in the first pass, because the Builder offers no lookup by name. Each
// transition is added before its settings and conditions are read, as those calls apply to the
// last transition.
void ReadTransitions(Reader& r, const Json& root, const AnimatorController& states, AnimatorController::Builder& b) {
    const Json* list = r.List(root, "", "transitions");
    if (!list) return;
    for (size_t i = 0; i < list->size() && r.ok(); ++i) {
        const std::string f = At("transitions", i);
        const Json& t = (*list)[i];
        if (!r.Object(t, f)) return;
        const auto from = r.String(t, f, "from", true);
        const auto to = r.String(t, f, "to", true);
        if (!from || !to) return;
        // Unknown names are the file's fault: say which field instead of a bare build error.
        if (*from != "*" && states.FindState(*from) < 0) return r.Fail(f + ".from", "names no state: " + *from);
        if (states.FindState(*to) < 0) return r.Fail(f + ".to", "names no state: " + *to);
        // The star means any state even if a state bears that name. "canTransitionToSelf" is read
        // only in this branch and ignored for a named source.
        if (*from == "*") b.AnyState(*to, r.Bool(t, f, "canTransitionToSelf", false).value_or(false));
        else b.Transition(*from, *to);
        if (const auto exit = r.Number(t, f, "exitTime", false)) b.ExitTime(*exit);
        if (const auto duration = r.Number(t, f, "duration", false)) b.Duration(*duration);
        if (const Json* when = r.List(t, f, "when")) {
            for (size_t k = 0; k < when->size() && r.ok(); ++k) ReadCondition(r, (*when)[k], f + "." + At("when", k), b);
        }
    }
}

}  // namespace

// Callers should test the returned pointer: error is written on failure and left as it was
// otherwise.
std::shared_ptr<const AnimatorController> AnimatorControllerFile::Parse(std::string_view text,
                                                                         const std::string& source,
                                                                         std::string& error) {
    std::string why;
    const auto root = JsonUtility::Parse(text, &why);
    if (!root) {
        error = source + ": " + why;
        return nullptr;
    }
    Reader r(source);
    if (!r.Object(*root, "the document")) {
        error = r.error();
        return nullptr;
    }
    // States first, so transitions can be checked against their names.
    AnimatorController::Builder statesOnly;
    ReadStates(r, *root, statesOnly);
    const auto names = statesOnly.Build();

    AnimatorController::Builder b;
    ReadParameters(r, *root, b);
    ReadStates(r, *root, b);
    ReadTransitions(r, *root, *names, b);
    const auto def = r.String(*root, "", "default", false);
    if (def && names->FindState(*def) < 0) r.Fail("default", "names no state: " + *def);
    // One check covers all the readers above, since none of them reports failure through a return
    // value.
    if (!r.ok()) {
        error = r.error();
        return nullptr;
    }
    if (def) b.Default(*def);
    return b.Build();
}

// A read failure passes on the text from Files unchanged; later errors start with path, which
// Parse receives as its source.
std::shared_ptr<const AnimatorController> AnimatorControllerFile::Load(const std::string& path, std::string& error) {
    std::string why;
    const auto text = Files::ReadAllText(path, &why);
    if (!text) {
        error = why;
        return nullptr;
    }
    return Parse(*text, path, error);
}

}  // namespace hf
