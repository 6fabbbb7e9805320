/*
 * Turns the JSON text of a behaviour tree into a checked, immutable asset, or logs one error and
 * returns null. ParseText reads the JSON and Parse checks the top-level fields, then the
 * blackboard, then the nodes from the root down. The blackboard has to come first, because
 * parameters that name a variable are checked against the declared ones. A TreeParser carries the
 * state of one asset: the variables seen and the first problem, after which parsing unwinds
 * through empty results.
 */
#include "engine/bt/BehaviourTreeLoader.h"

#include <cmath>
#include <limits>
#include <map>
#include <optional>

#include "engine/bt/Node.h"
#include "engine/services/Format.h"
#include "engine/services/JsonText.h"
#include "engine/services/Log.h"

namespace engine {
namespace {

using nlohmann::json;

// Ties a type's name in the JSON to its enum value and to the fields such a node may have.
struct NodeTypeInfo {
    const char* name;
    NodeType type;
    std::initializer_list<const char*> fields;
};

// The field lists say only what is allowed; whether a field is required, and what it may hold, is
// decided in ParseNode. A new field has to be added here too, or nodes using it are refused.
const NodeTypeInfo kNodeTypes[] = {
    {"Sequencer", NodeType::Sequencer, {"children", "dynamic"}},
    {"Selector", NodeType::Selector, {"children", "dynamic"}},
    {"Parallel", NodeType::Parallel, {"children", "policy"}},
    {"RandomSelector", NodeType::RandomSelector, {"children", "weights"}},
    {"PrioritySelector", NodeType::PrioritySelector, {"children", "priorities"}},
    {"Inverter", NodeType::Inverter, {"child"}},
    {"Repeater", NodeType::Repeater, {"child", "times"}},
    {"UntilSuccess", NodeType::UntilSuccess, {"child"}},
    {"UntilFailure", NodeType::UntilFailure, {"child"}},
    {"Cooldown", NodeType::Cooldown, {"child", "seconds"}},
    {"Guard", NodeType::Guard, {"child", "condition", "dynamic"}},
    {"Action", NodeType::Action, {"task", "params"}},
    {"Condition", NodeType::Condition, {"task", "params"}},
};

// Names must match exactly, case included; null means the type is unknown.
const NodeTypeInfo* FindNodeType(const std::string& name) {
    for (const NodeTypeInfo& info : kNodeTypes)
        if (name == info.name) return &info;
    return nullptr;
}

// Relies on the order of the enum: a new composite has to stand before PrioritySelector or be made
// the new bound here.
bool IsComposite(NodeType type) {
    return type <= NodeType::PrioritySelector;
}

// Also relies on the enum's order, with the decorators in one unbroken run from Inverter to Guard.
bool IsDecorator(NodeType type) {
    return type >= NodeType::Inverter && type <= NodeType::Guard;
}

// Parses one asset, remembering the first problem.
class TreeParser {
  public:
    // The label begins every message. An asset boss from boss.json is shown as "boss" (boss.json),
    // and as "boss" alone when no place is given.
    TreeParser(const std::string& asset, const std::string& where)
        : asset_(where.empty() ? Format("\"{0}\"", asset) : Format("\"{0}\" ({1})", asset, where)) {}

    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }

    // Only the first problem is kept, since later ones may merely follow from it. A missing root
    // in the asset boss reads: Tree "boss": field "root" is missing.
    void Problem(const std::string& field, const std::string& problem) {
        if (Failed()) return;
        error_ = field.empty() ? Format("Tree {0}: {1}", asset_, problem)
                               : Format("Tree {0}: field \"{1}\" {2}", asset_, field, problem);
    }
    // As Problem, but naming the node too. `what` is the node's type or task, or "?" while neither
    // is known.
    void NodeProblem(const std::string& path, const std::string& what, const std::string& field,
                     const std::string& problem) {
        if (Failed()) return;
        error_ = field.empty() ? Format("Tree {0}: node \"{1}\" ({2}): {3}", asset_, path, what, problem)
                               : Format("Tree {0}: node \"{1}\" ({2}): field \"{3}\" {4}", asset_, path, what,
                                        field, problem);
    }

    std::vector<BlackboardDeclaration> ParseBlackboard(const json& description) {
        std::vector<BlackboardDeclaration> declarations;
        if (!description.is_object()) {
            Problem("blackboard", "must be an object of variables");
            return declarations;
        }
        // nlohmann::json keeps object keys sorted, so the variables are declared in name order and
        // not in the order of the file.
        for (const auto& [name, variable] : description.items()) {
            const std::string field = "blackboard." + name;
            if (!variable.is_object()) {
                Problem(field, "must be {\"type\": ..., \"value\": ...}");
                return declarations;
            }
            // Unknown keys are refused so that a misspelt "value" is an error and does not quietly
            // give the default.
            for (const auto& [key, unused] : variable.items()) {
                if (key != "type" && key != "value") {
                    Problem(field + "." + key, "is not a field of a variable");
                    return declarations;
                }
            }
            const auto type = variable.find("type");
            const std::string typeName =
                type != variable.end() && type->is_string() ? type->get<std::string>() : "";
            // Stays empty only when a value is given but does not fit the type; a value left out
            // gets the type's zero, false or empty text.
            std::optional<BlackboardValue> value;
            const auto v = variable.find("value");
            const bool hasValue = v != variable.end();
            if (typeName == "bool") {
                if (!hasValue)
                    value = false;
                else if (v->is_boolean())
                    value = v->get<bool>();
            } else if (typeName == "int") {
                if (!hasValue)
                    value = 0;
                else if (auto i = AsInt(*v))
                    value = *i;
            } else if (typeName == "float") {
                // The literal's type picks the alternative held: 0.0f makes the variable a float,
                // while 0 would make it an int that ParseValue refuses to bind to a float
                // parameter.
                if (!hasValue)
                    value = 0.0f;
                else if (v->is_number())
                    value = v->get<float>();
            } else if (typeName == "string") {
                if (!hasValue)
                    value = std::string();
                else if (v->is_string())
                    value = v->get<std::string>();
            } else {
                Problem(field + ".type", "must be \"bool\", \"int\", \"float\" or \"string\"");
                return declarations;
            }
            if (!value) {
                Problem(field + ".value", "does not fit the type " + typeName);
                return declarations;
            }
            // The copy has to come before the next line, which moves the value away.
            variables_[name] = *value;
            declarations.push_back({name, std::move(*value)});
        }
        return declarations;
    }

    // `depth` counts the root as 1.
    std::optional<NodeDescription> ParseNode(const json& description, const std::string& path, int depth) {
        // Tested before anything else, so the recursion is bounded however deep the JSON goes. A
        // node at exactly kMaxDepth is still accepted.
        if (depth > BehaviourTreeLoader::kMaxDepth) {
            NodeProblem(path, "?", "",
                        Format("nodes are nested deeper than {0} levels", BehaviourTreeLoader::kMaxDepth));
            return std::nullopt;
        }
        if (!description.is_object()) {
            NodeProblem(path, "?", "", "is not a JSON object");
            return std::nullopt;
        }
        const auto typeField = description.find("type");
        // The result is null for a missing type, one that is not a string and one that is not in
        // the table; the message below separates the first case from the others.
        const NodeTypeInfo* info = typeField != description.end() && typeField->is_string()
                                       ? FindNodeType(typeField->get<std::string>())
                                       : nullptr;
        if (info == nullptr) {
            NodeProblem(
                path, "?", "type",
                typeField == description.end() ? "is missing" : "is not a node type: " + typeField->dump());
            return std::nullopt;
        }
        NodeDescription node;
        node.type = info->type;
        node.path = path;
        std::string what = info->name;
        if (node.type == NodeType::Action || node.type == NodeType::Condition) {
            const auto task = description.find("task");
            // A leaf is named by its task in messages, which says more than "Action". The name is
            // not checked yet; ParseTask does that later.
            if (task != description.end() && task->is_string()) what = task->get<std::string>();
        }
        // Every node may have "type" and "comment"; other keys must be in its type's list. So
        // "weights" on a Selector is an error and is not silently ignored.
        for (const auto& [key, unused] : description.items()) {
            bool known = key == "type" || key == "comment";
            for (const char* field : info->fields)
                known = known || key == field;
            if (!known) {
                NodeProblem(path, what, key, Format("is not a field of a {0} node", info->name));
                return std::nullopt;
            }
        }

        if (IsComposite(node.type)) {
            const auto children = description.find("children");
            if (children == description.end() || !children->is_array() || children->empty()) {
                NodeProblem(path, what, "children", "must be a list of at least one node");
                return std::nullopt;
            }
            // The same limit applies in BehaviourTree::Build, which would otherwise leave out the
            // surplus children.
            if (children->size() > Node::kMaxChildren) {
                NodeProblem(path, what, "children",
                            Format("must hold at most {0} nodes", Node::kMaxChildren));
                return std::nullopt;
            }
            for (std::size_t i = 0; i < children->size(); ++i) {
                // Paths grow by the child's index: the first child of the root is "root/0" and
                // that node's third child "root/0/2".
                auto child = ParseNode((*children)[i], Format("{0}/{1}", path, i), depth + 1);
                // The child has already recorded its problem under its own path, so the parents
                // only pass the failure up.
                if (!child) return std::nullopt;
                node.children.push_back(std::move(*child));
            }
        } else if (IsDecorator(node.type)) {
            const auto child = description.find("child");
            if (child == description.end()) {
                NodeProblem(path, what, "child", "is missing");
                return std::nullopt;
            }
            // The one child gets index 0, the path it would have as the first child of a
            // composite.
            auto parsed = ParseNode(*child, path + "/0", depth + 1);
            if (!parsed) return std::nullopt;
            node.children.push_back(std::move(*parsed));
        }

        // No test of the type is needed: the key check above lets "dynamic" through only for the
        // types that list it.
        if (const auto dynamic = description.find("dynamic"); dynamic != description.end()) {
            if (!dynamic->is_boolean()) {
                NodeProblem(path, what, "dynamic", "must be true or false");
                return std::nullopt;
            }
            node.dynamic = dynamic->get<bool>();
        }

        // Comes after the children because weights and priorities are compared with how many there
        // are.
        switch (node.type) {
            case NodeType::Parallel:
                // A Parallel without a policy keeps the FirstFailure default of NodeDescription.
                if (const auto policy = description.find("policy"); policy != description.end()) {
                    const std::string name = policy->is_string() ? policy->get<std::string>() : "";
                    if (name == "FirstFailure") {
                        node.policy = ParallelPolicy::FirstFailure;
                    } else if (name == "FirstSuccess") {
                        node.policy = ParallelPolicy::FirstSuccess;
                    } else if (name == "FirstSuccessOrFailure") {
                        node.policy = ParallelPolicy::FirstSuccessOrFailure;
                    } else {
                        NodeProblem(
                            path, what, "policy",
                            "must be \"FirstFailure\", \"FirstSuccess\" or \"FirstSuccessOrFailure\"");
                        return std::nullopt;
                    }
                }
                break;
            case NodeType::RandomSelector:
                // Without "weights" each child gets 1, so all are equally likely to be drawn.
                node.weights.assign(node.children.size(), 1.0f);
                if (const auto weights = description.find("weights"); weights != description.end()) {
                    if (!weights->is_array() || weights->size() != node.children.size()) {
                        NodeProblem(path, what, "weights", "must hold one number per child");
                        return std::nullopt;
                    }
                    for (std::size_t i = 0; i < weights->size(); ++i) {
                        const json& w = (*weights)[i];
                        // Written as !(w >= 0) so that NaN is refused too. The finite test catches
                        // numbers beyond the range of a float, such as 1e39. Zero is accepted.
                        if (!w.is_number() || !(w.get<float>() >= 0.0f) || !std::isfinite(w.get<float>())) {
                            NodeProblem(path, what, Format("weights[{0}]", i), "must be a number, 0 or more");
                            return std::nullopt;
                        }
                        node.weights[i] = w.get<float>();
                    }
                }
                break;
            case NodeType::PrioritySelector: {
                const auto priorities = description.find("priorities");
                // Unlike weights, priorities have no default, so leaving them out is an error.
                if (priorities == description.end() || !priorities->is_array() ||
                    priorities->size() != node.children.size()) {
                    NodeProblem(path, what, "priorities", "must hold one priority per child");
                    return std::nullopt;
                }
                for (std::size_t i = 0; i < priorities->size(); ++i) {
                    // Each entry is a number or {"variable": NAME} naming a float variable, and
                    // the two forms can be mixed in one list.
                    auto value = ParseValue((*priorities)[i], ParamType::BindFloat);
                    if (!value) {
                        // ParseValue has just set valueProblem_; it has to be used before another
                        // call replaces it.
                        NodeProblem(path, what, Format("priorities[{0}]", i), valueProblem_);
                        return std::nullopt;
                    }
                    node.priorities.push_back(std::move(*value));
                }
                break;
            }
            case NodeType::Repeater:
                // When "times" is left out the count stays 0, which repeats for ever. AsInt takes
                // integers only, so 2.5 is refused, and so is 2.0.
                if (const auto times = description.find("times"); times != description.end()) {
                    const auto count = AsInt(*times);
                    if (!count || *count < 0) {
                        NodeProblem(path, what, "times", "must be an integer, 0 or more (0: for ever)");
                        return std::nullopt;
                    }
                    node.times = *count;
                }
                break;
            case NodeType::Cooldown: {
                const auto seconds = description.find("seconds");
                // A missing field and a bad value both leave this empty; the message then tells
                // them apart.
                auto value =
                    seconds == description.end() ? std::nullopt : ParseValue(*seconds, ParamType::BindFloat);
                if (!value) {
                    NodeProblem(path, what, "seconds",
                                seconds == description.end() ? "is missing" : valueProblem_);
                    return std::nullopt;
                }
                node.seconds = std::move(*value);
                break;
            }
            case NodeType::Guard: {
                const auto condition = description.find("condition");
                if (condition == description.end() || !condition->is_object()) {
                    NodeProblem(path, what, "condition", "must be {\"task\": ..., \"params\": {...}}");
                    return std::nullopt;
                }
                // The earlier key check saw only the guard's own fields, so those inside the
                // condition object are checked here.
                for (const auto& [key, unused] : condition->items()) {
                    if (key != "task" && key != "params") {
                        NodeProblem(path, what, "condition." + key, "is not a field of a condition");
                        return std::nullopt;
                    }
                }
                // BehaviourTree::Build gives the condition the same path, so messages from loading
                // and from running name it alike.
                if (!ParseTask(*condition, TaskKind::Condition, path + "/condition", node.task))
                    return std::nullopt;
                break;
            }
            case NodeType::Action:
                // An action or condition keeps "task" and "params" on the node itself, so the
                // whole node is passed and not an inner object.
                if (!ParseTask(description, TaskKind::Action, path, node.task)) return std::nullopt;
                break;
            case NodeType::Condition:
                if (!ParseTask(description, TaskKind::Condition, path, node.task)) return std::nullopt;
                break;
            default:
                break;
        }
        return node;
    }

  private:
    static std::optional<int> AsInt(const json& value) {
        // Unsigned numbers are tested first because is_number_integer is true for them as well.
        // Read as a signed 64-bit value, 18446744073709551615 would become -1 and pass the range
        // check below.
        if (value.is_number_unsigned()) {
            const auto u = value.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
            return static_cast<int>(u);
        }
        if (value.is_number_integer()) {
            const auto i = value.get<std::int64_t>();
            if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
                return std::nullopt;
            return static_cast<int>(i);
        }
        // Numbers written with a fraction or an exponent end here, even when their value is whole.
        return std::nullopt;
    }

    // A parameter value of the type, or nothing with the reason in valueProblem_.
    std::optional<ParamValue> ParseValue(const json& value, ParamType type) {
        // Relies on the enum placing the bindable types from BindInt onwards; a type that only
        // takes constants has to stand before it.
        const bool bindable = type >= ParamType::BindInt;
        if (bindable && value.is_object()) {
            const auto variable = value.find("variable");
            // The object must hold "variable" and nothing else, so a stray second key is reported.
            if (value.size() != 1 || variable == value.end() || !variable->is_string()) {
                valueProblem_ = "must be a constant or {\"variable\": NAME}";
                return std::nullopt;
            }
            const std::string name = variable->get<std::string>();
            // Finds only what ParseBlackboard has stored, which is why the blackboard is parsed
            // before the root.
            const auto declared = variables_.find(name);
            if (declared == variables_.end()) {
                valueProblem_ =
                    Format("names the variable \"{0}\", which the blackboard does not declare", name);
                return std::nullopt;
            }
            // The numbers are positions in the BlackboardValue variant: bool, int, float, then
            // text. They have to change along with the order of its alternatives.
            const std::size_t wanted = type == ParamType::BindBool    ? 0
                                       : type == ParamType::BindInt   ? 1
                                       : type == ParamType::BindFloat ? 2
                                                                      : 3;
            // There is no conversion between types: an int variable cannot feed a float parameter,
            // although the constant 3 is accepted for one.
            if (declared->second.index() != wanted) {
                valueProblem_ = Format("names the variable \"{0}\", a {1}, where {2} is needed", name,
                                       BlackboardTypeName(declared->second), ParamTypeName(type));
                return std::nullopt;
            }
            // The variable's declared value goes along with its name.
            return ParamValue{declared->second, name};
        }
        // Each case fills this only when the JSON has the right type; left empty, it leads to the
        // one message below.
        std::optional<BlackboardValue> constant;
        switch (type) {
            case ParamType::Int:
            case ParamType::BindInt:
                if (auto i = AsInt(value)) constant = *i;
                break;
            case ParamType::Float:
            case ParamType::BindFloat:
                // Any JSON number will do, so 3 becomes 3.0f.
                if (value.is_number()) constant = value.get<float>();
                break;
            case ParamType::Bool:
            case ParamType::BindBool:
                if (value.is_boolean()) constant = value.get<bool>();
                break;
            case ParamType::Text:
            case ParamType::BindText:
                if (value.is_string()) constant = value.get<std::string>();
                break;
            case ParamType::Compare:
                // A comparison is written as its index, from 0 to kCompareMethodCount - 1.
                if (auto i = AsInt(value); i && *i >= 0 && *i < kCompareMethodCount) constant = *i;
                break;
        }
        if (!constant) {
            valueProblem_ = Format("must be {0}", ParamTypeName(type));
            return std::nullopt;
        }
        return ParamValue{std::move(*constant), ""};
    }

    // Fills `out` as it goes and returns false once a problem is recorded. `out` may then be half
    // filled, but the callers drop the whole node.
    bool ParseTask(const json& description, TaskKind kind, const std::string& path, TaskDescription& out) {
        const char* kindName = kind == TaskKind::Action ? "an action task" : "a condition task";
        const auto task = description.find("task");
        if (task == description.end() || !task->is_string()) {
            NodeProblem(path, "?", "task", Format("must name {0}", kindName));
            return false;
        }
        out.name = task->get<std::string>();
        const TaskDescriptor* descriptor = TaskRegistry::Find(out.name);
        if (descriptor == nullptr) {
            NodeProblem(path, out.name, "task", "is not a registered task");
            return false;
        }
        // A condition task in an Action node, or the reverse, is refused here, so for loaded trees
        // MakeTask finds a task of the kind it needs.
        if (descriptor->kind != kind) {
            NodeProblem(path, out.name, "task", Format("is not {0}", kindName));
            return false;
        }
        const auto params = description.find("params");
        if (params == description.end()) return true;
        if (!params->is_object()) {
            NodeProblem(path, out.name, "params", "must be an object of parameters");
            return false;
        }
        for (const auto& [name, value] : params->items()) {
            // MakeTask would skip an unknown parameter without a word, so this is where a misspelt
            // name comes to light.
            const ParamDescriptor* param = descriptor->FindParam(name);
            if (param == nullptr) {
                NodeProblem(path, out.name, "params." + name, Format("is not a parameter of {0}", out.name));
                return false;
            }
            auto parsed = ParseValue(value, param->type);
            if (!parsed) {
                NodeProblem(path, out.name, "params." + name, valueProblem_);
                return false;
            }
            // The keys arrive sorted, so the parameters are stored, and later applied, in name
            // order whatever the order in the file.
            out.params.emplace_back(name, std::move(*parsed));
        }
        return true;
    }

    std::string asset_;  // quoted, with the file when known
    // Being empty means that nothing has failed, so a path that returns an empty result must
    // record a problem first.
    std::string error_;
    std::string valueProblem_;
    // The declared variables with their starting values, filled by ParseBlackboard and read by
    // ParseValue.
    std::map<std::string, BlackboardValue> variables_;
};

}  // namespace

TreeRef BehaviourTreeLoader::Parse(const std::string& assetName, const json& description,
                                   const std::string& where) {
    TreeParser parser(assetName, where);
    std::vector<BlackboardDeclaration> blackboard;
    std::optional<NodeDescription> root;
    if (!description.is_object()) {
        parser.Problem("root", "is missing: the description is not a JSON object");
    } else {
        for (const auto& [key, unused] : description.items()) {
            if (key != "blackboard" && key != "root" && key != "comment") {
                parser.Problem(key, "is not a field of a tree");
                break;
            }
        }
        // Skipped after a bad top-level key, as the asset is refused anyway.
        if (const auto b = description.find("blackboard"); b != description.end() && !parser.Failed())
            blackboard = parser.ParseBlackboard(*b);
        const auto r = description.find("root");
        if (r == description.end())
            parser.Problem("root", "is missing");
        else if (!parser.Failed())
            root = parser.ParseNode(*r, "root", 1);
    }
    // The one place where a problem from the parser is logged, so a bad description gives a single
    // error line.
    if (parser.Failed() || !root) {
        Log::Error(parser.Error());
        return nullptr;
    }
    return std::make_shared<BehaviourTreeAsset>(assetName, std::move(blackboard), std::move(*root));
}

TreeRef BehaviourTreeLoader::ParseText(const std::string& assetName, std::string_view text,
                                       const std::string& where) {
    std::string problem;
    const json parsed = JsonText::Parse(text, &problem);
    // The JSON reader reports bad text through a discarded value and `problem`; a parser is made
    // here only to give the message its usual form.
    if (parsed.is_discarded()) {
        TreeParser parser(assetName, where);
        parser.Problem("", "the text is not valid JSON: " + problem);
        Log::Error(parser.Error());
        return nullptr;
    }
    return Parse(assetName, parsed, where);
}

std::shared_ptr<BehaviourTreeAsset> BehaviourTreeAsset::FromFile(const AssetFile& file) {
    return BehaviourTreeLoader::ParseText(file.name, file.bytes, file.Where());
}

}  // namespace engine
