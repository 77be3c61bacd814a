// kw-formgen: the build step that turns a form design (forms/<Form>.yaml) into the form class's
// binding. It resolves the design's `inherits:` chain, reads the SQL files the design names, and
// writes
//   <out>/bindings/<Form>.h    Ui_<Form>: typed pointers to the components this design adds to its
//                              base, filled from the built form;
//   <out>/bindings/<Form>.cpp  the filling, and <Form>::formClass(): the merged design in its
//                              compact encoding (nothing to parse at run time) and the table of the
//                              handlers the design names, as member functions of the class, each
//                              checked against what its event hands over;
//   a depfile naming every design and SQL file read.
// A component class, handler or base class that does not match the class fails the build there.
#include "platform/ui/DesignCode.h"
#include "platform/ui/DesignMerge.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using kw::ui::encodeDesign;
using kw::ui::findDesignComponent;
using kw::ui::mergeDesignNodes;

namespace {

struct Options {
    fs::path formsDir;
    std::string design;
    std::string classHeader;
    std::vector<fs::path> typeFiles;
    fs::path outDir;
    fs::path depfile;
};

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw Failure("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes only a changed text, so that an unchanged binding rebuilds nothing.
void writeFile(const fs::path& path, const std::string& text)
{
    std::error_code ignored;
    if (fs::exists(path, ignored) && readFile(path) == text)
        return;
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out)
        throw Failure("cannot write " + path.string());
}

struct ComponentType {
    std::string type;    // C++ type below the code's namespace ("ui::Panel") or a Qt class ("QLabel")
    std::string header;  // where it is declared
};

std::map<std::string, ComponentType> readTypes(const std::vector<fs::path>& files)
{
    std::map<std::string, ComponentType> types;
    for (const auto& file : files) {
        const YAML::Node root = YAML::LoadFile(file.string());
        for (const auto& entry : root)
            types[entry.first.as<std::string>()] = {entry.second["type"].as<std::string>(), entry.second["header"].as<std::string>()};
    }
    return types;
}

class Generator {
public:
    explicit Generator(Options options) : o_(std::move(options)), types_(readTypes(o_.typeFiles)) {}

    void run()
    {
        const YAML::Node own = loadOwn(o_.design);
        YAML::Node merged = own;
        YAML::Node base;
        if (own["inherits"]) {
            baseName_ = own["inherits"].as<std::string>();
            base = resolve(baseName_);
            merged = mergeDesignNodes(base, own);
        }
        merged.remove("inherits");
        readSqlFiles(merged);
        collectComponents(merged, base);
        collectEvents(merged);
        collectPictures(merged["components"]);
        encoded_ = encodeDesign(merged);
        writeFile(o_.outDir / "bindings" / (o_.design + ".h"), header());
        writeFile(o_.outDir / "bindings" / (o_.design + ".cpp"), source());
        writeDepfile();
    }

private:
    YAML::Node loadOwn(const std::string& name)
    {
        const fs::path path = o_.formsDir / (name + ".yaml");
        read_.insert(fs::absolute(path).string());
        YAML::Node node;
        try {
            node = YAML::Load(readFile(path));
        } catch (const YAML::Exception& e) {
            throw Failure(path.string() + ": " + e.what());
        }
        if (!node.IsMap() || !node["form"] || node["form"].as<std::string>() != name)
            throw Failure(path.string() + ": `form:` must name the design's own class " + name);
        return node;
    }

    YAML::Node resolve(const std::string& name)
    {
        if (std::find(chain_.begin(), chain_.end(), name) != chain_.end() || name == o_.design)
            throw Failure(o_.design + ": inherits from itself through " + name);
        chain_.insert(chain_.begin(), name);
        YAML::Node own = loadOwn(name);
        if (!own["inherits"])
            return own;
        return mergeDesignNodes(resolve(own["inherits"].as<std::string>()), own);
    }

    // `<key>File: path.sql` (below forms/) becomes `<key>: <the file's text>`.
    void readSqlFiles(YAML::Node node)
    {
        if (node.IsSequence()) {
            for (auto item : node)
                readSqlFiles(item);
            return;
        }
        if (!node.IsMap())
            return;
        std::vector<std::pair<std::string, std::string>> files;
        for (const auto& entry : node) {
            const std::string key = entry.first.as<std::string>();
            if (key.size() > 4 && key.ends_with("File") && entry.second.IsScalar() && entry.second.Scalar().ends_with(".sql"))
                files.emplace_back(key, entry.second.Scalar());
            else
                readSqlFiles(entry.second);
        }
        for (const auto& [key, file] : files) {
            const fs::path path = o_.formsDir / file;
            read_.insert(fs::absolute(path).string());
            node.remove(key);
            node[key.substr(0, key.size() - 4)] = readFile(path);
        }
    }

    struct Component {
        std::string name;
        std::string type;
    };

    // The components, datasets and menu items this design adds to its base, in design order.
    void collectComponents(const YAML::Node& merged, const YAML::Node& base)
    {
        auto add = [&](const YAML::Node& node) {
            const std::string name = node["name"] ? node["name"].as<std::string>() : std::string();
            if (name.empty() || !node["class"])
                throw Failure(o_.design + ": a component needs a name and a class");
            if (base && (findDesignComponent(base["components"], name).IsDefined() || findDesignComponent(base["datasets"], name).IsDefined()))
                return;
            const std::string cls = node["class"].as<std::string>();
            const auto type = types_.find(cls);
            if (type == types_.end())
                throw Failure(o_.design + ": component " + name + " has the unknown class " + cls);
            components_.push_back({name, type->second.type});
            headers_.insert(type->second.header);
        };
        std::function<void(const YAML::Node&)> walk = [&](const YAML::Node& list) {
            if (!list || !list.IsSequence())
                return;
            for (const auto& node : list) {
                if (!node.IsMap())
                    continue;  // a combo's or radio group's item texts
                add(node);
                walk(node["children"]);
                walk(node["items"]);
            }
        };
        if (const YAML::Node datasets = merged["datasets"])
            for (const auto& node : datasets) {
                if (!node["class"])
                    throw Failure(o_.design + ": dataset " + node["name"].as<std::string>("?") + " needs a class");
                add(node);
            }
        walk(merged["components"]);
    }

    void collectEvents(const YAML::Node& merged)
    {
        auto take = [&](const YAML::Node& events) {
            if (!events)
                return;
            for (const auto& entry : events)
                events_.insert({entry.second.as<std::string>(), entry.first.as<std::string>()});
        };
        take(merged["events"]);
        std::function<void(const YAML::Node&)> walk = [&](const YAML::Node& list) {
            if (!list || !list.IsSequence())
                return;
            for (const auto& node : list) {
                if (!node.IsMap())
                    continue;
                take(node["events"]);
                walk(node["children"]);
                walk(node["items"]);
            }
        };
        walk(merged["components"]);
        walk(merged["datasets"]);
    }

    void collectPictures(const YAML::Node& list)
    {
        if (!list || !list.IsSequence())
            return;
        for (const auto& node : list) {
            if (!node.IsMap())
                continue;
            if (node["picture"]) {
                const std::string file = node["picture"].as<std::string>();
                const fs::path path = o_.formsDir / file;
                read_.insert(fs::absolute(path).string());
                pictures_[file] = readFile(path);
            }
            collectPictures(node["children"]);
        }
    }

    static std::string literal(const std::string& bytes)
    {
        std::string out = "\"";
        int column = 0;
        for (unsigned char c : bytes) {
            if (column > 100) {
                out += "\"\n    \"";
                column = 0;
            }
            if (c == '"' || c == '\\') {
                out += '\\';
                out += static_cast<char>(c);
                column += 2;
            } else if (c >= 0x20 && c < 0x7f && c != '?') {
                out += static_cast<char>(c);
                ++column;
            } else {
                char octal[5];
                std::snprintf(octal, sizeof octal, "\\%03o", c);
                out += octal;
                column += 4;
            }
        }
        return out + "\"";
    }

    // `ui::Panel` -> {"ui", "Panel"}; a Qt class has no namespace.
    static std::pair<std::string, std::string> splitType(const std::string& type)
    {
        const auto at = type.rfind("::");
        if (at == std::string::npos)
            return {std::string(), type};
        return {type.substr(0, at), type.substr(at + 2)};
    }

    std::string header() const
    {
        std::ostringstream h;
        h << "// Generated by kw-formgen from forms/" << o_.design << ".yaml: do not edit.\n"
          << "#pragma once\n"
          << "#include \"platform/ui/FormClass.h\"\n\n";
        std::set<std::string> qtClasses;
        std::map<std::string, std::set<std::string>> ownClasses;
        for (const auto& c : components_) {
            const auto [ns, cls] = splitType(c.type);
            if (ns.empty())
                qtClasses.insert(cls);
            else
                ownClasses[ns].insert(cls);
        }
        for (const auto& cls : qtClasses)
            h << "class " << cls << ";\n";
        h << "\nKW_NS_BEGIN\n";
        for (const auto& [ns, classes] : ownClasses) {
            h << "namespace " << ns << " {\n";
            for (const auto& cls : classes)
                h << "class " << cls << ";\n";
            h << "}\n";
        }
        h << "\n// The components design " << o_.design << " adds"
          << (baseName_.empty() ? std::string() : " to " + baseName_) << ", bound once the form is built.\n"
          << "struct Ui_" << o_.design << " {\n"
          << "    explicit Ui_" << o_.design << "(const ui::Form* form);\n\n";
        for (const auto& c : components_)
            h << "    " << c.type << "* " << c.name << ";\n";
        h << "};\n\nKW_NS_END\n";
        return h.str();
    }

    std::string source() const
    {
        const std::string& cls = o_.design;
        std::ostringstream s;
        s << "// Generated by kw-formgen from forms/" << cls << ".yaml: do not edit.\n"
          << "#include \"" << o_.classHeader << "\"\n\n";
        for (const auto& header : headers_)
            s << (header.find('/') == std::string::npos ? "#include <" + header + ">\n" : "#include \"" + header + "\"\n");
        s << "#include \"platform/ui/FormClass.h\"\n\n"
          << "#include <type_traits>\n\n"
          << "KW_NS_BEGIN\n\n"
          << "Ui_" << cls << "::Ui_" << cls << "(const ui::Form* form)";
        const char* sep = "\n    : ";
        for (const auto& c : components_) {
            s << sep << c.name << "(form->component<" << c.type << ">(QStringLiteral(\"" << c.name << "\")))";
            sep = ",\n      ";
        }
        s << "\n{\n}\n\nnamespace {\n\nconst char kDesign[] =\n    " << literal(encoded_) << ";\n";
        int i = 0;
        for (const auto& [name, bytes] : pictures_)
            s << "const char kPicture" << i++ << "[] =\n    " << literal(bytes) << ";\n";
        s << "\n} // namespace\n\n"
          << "const ui::FormClass& " << cls << "::formClass()\n{\n"
          << "    static_assert(std::is_same_v<" << cls << "::FormClassSelf, " << cls << ">, \"" << cls
          << " must declare KW_FORM_CLASS(" << cls << ")\");\n";
        if (!baseName_.empty())
            s << "    static_assert(std::is_base_of_v<" << baseName_ << ", " << cls << ">, \"" << cls << " must derive from "
              << baseName_ << ", the class of its base design\");\n";
        s << "    static const ui::BoundHandler handlers[] = {\n";
        for (const auto& [handler, event] : events_)
            s << "        {\"" << handler << "\", \"" << event << "\", &ui::bindHandler<\"" << event << "\", &" << cls << "::" << handler
              << ">},\n";
        s << "        {nullptr, nullptr, nullptr},\n    };\n"
          << "    static const ui::EmbeddedFile files[] = {\n";
        i = 0;
        for (const auto& [name, bytes] : pictures_) {
            s << "        {\"" << name << "\", {kPicture" << i << ", sizeof(kPicture" << i << ") - 1}},\n";
            ++i;
        }
        s << "        {nullptr, {}},\n    };\n"
          << "    static const ui::FormClass formClass{\"" << cls << "\", \"" << lineage() << "\", {kDesign, sizeof(kDesign) - 1}, handlers, files,\n"
          << "                                         [](QWidget* owner) -> ui::Form* { return ui::Form::create<" << cls << ">(owner); }};\n"
          << "    return formClass;\n}\n\nKW_NS_END\n";
        return s.str();
    }

    std::string lineage() const
    {
        std::string text;
        for (const auto& name : chain_)
            text += name + " ";
        return text + o_.design;
    }

    static std::string escapeDep(const std::string& path)
    {
        std::string out;
        for (char c : path) {
            if (c == ' ' || c == '#')
                out += '\\';
            else if (c == '$')
                out += '$';
            out += c;
        }
        return out;
    }

    void writeDepfile() const
    {
        if (o_.depfile.empty())
            return;
        std::string text = escapeDep(fs::absolute(o_.outDir / "bindings" / (o_.design + ".h")).string()) + ":";
        for (const auto& path : read_)
            text += " \\\n  " + escapeDep(path);
        writeFile(o_.depfile, text + "\n");
    }

    Options o_;
    std::map<std::string, ComponentType> types_;
    std::string baseName_;
    std::vector<std::string> chain_;  // base designs, farthest first
    std::set<std::string> read_;
    std::vector<Component> components_;
    std::set<std::string> headers_;
    std::set<std::pair<std::string, std::string>> events_;  // handler, event
    std::map<std::string, std::string> pictures_;
    std::string encoded_;
};

Options parse(int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc)
            throw Failure("option " + arg + " needs a value");
        const std::string value = argv[++i];
        if (arg == "--forms")
            o.formsDir = value;
        else if (arg == "--design")
            o.design = value;
        else if (arg == "--class-header")
            o.classHeader = value;
        else if (arg == "--types")
            o.typeFiles.push_back(value);
        else if (arg == "--out")
            o.outDir = value;
        else if (arg == "--depfile")
            o.depfile = value;
        else
            throw Failure("unknown option " + arg);
    }
    if (o.formsDir.empty() || o.design.empty() || o.classHeader.empty() || o.outDir.empty())
        throw Failure("usage: kw-formgen --forms DIR --design FORM --class-header HEADER --types FILE... --out DIR [--depfile FILE]");
    return o;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        Generator(parse(argc, argv)).run();
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "kw-formgen: " << e.what() << "\n";
        return 1;
    }
}
