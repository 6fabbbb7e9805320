/*
 * Finds changeable static storage in C++ text without a real parser. Clean first blanks comments,
 * directives and literal contents while keeping every offset and line break. Scanner then walks
 * the cleaned text one character at a time, gathering a statement until a semicolon ends it and
 * Judge decides, while braces push and pop scopes that tell it which rules apply. Offsets found in
 * the cleaned text are also used in the copy that keeps literals, so both must stay as long as the
 * input.
 */
#include "tests/framework/singletons/StateScan.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace state_scan {
namespace {

// The kind of brace level a statement stands in. Judge picks its rule by it, and Close uses it to
// choose whether the interrupted declaration goes on.
enum class Scope { Namespace, Class, Enum, Function, Initializer };

bool IsIdent(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// The text with comments and preprocessor lines blanked (newlines kept), and a copy with the
// contents of string and character literals blanked as well.
struct Cleaned {
    // Keeps string contents, which Owner needs to read a state's name.
    std::string withLiterals;
    // Has literal contents blanked too, so a brace or semicolon inside a string cannot disturb the
    // scopes.
    std::string code;
};

Cleaned Clean(const std::string& text) {
    Cleaned out{text, text};
    const std::size_t n = text.size();
    auto blank = [&](std::size_t from, std::size_t to, bool literal) {
        for (std::size_t i = from; i < to && i < n; ++i) {
            // Line breaks survive even inside comments, or the reported line numbers would drift
            // from the file's.
            if (text[i] == '\n') continue;
            out.code[i] = ' ';
            if (!literal) out.withLiterals[i] = ' ';
        }
    };
    bool lineStart = true;
    for (std::size_t i = 0; i < n;) {
        const char c = text[i];
        if (c == '\n') {
            lineStart = true;
            ++i;
            continue;
        }
        // A # opens a directive only when nothing but space precedes it on its line.
        if (lineStart && c == '#') {
            std::size_t end = i;
            // A backslash before the line break carries the directive on, so a macro of several
            // lines is blanked whole and its braces are never counted.
            while (end < n && (text[end] != '\n' || (end > 0 && text[end - 1] == '\\')))
                ++end;
            blank(i, end, false);
            i = end;
            continue;
        }
        if (!std::isspace(static_cast<unsigned char>(c))) lineStart = false;
        if (c == '/' && i + 1 < n && text[i + 1] == '/') {
            const std::size_t end = text.find('\n', i);
            blank(i, end == std::string::npos ? n : end, false);
            i = end == std::string::npos ? n : end;
        } else if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            const std::size_t end = text.find("*/", i + 2);
            const std::size_t stop = end == std::string::npos ? n : end + 2;
            blank(i, stop, false);
            i = stop;
        } else if (c == 'R' && i + 1 < n && text[i + 1] == '"' && (i == 0 || !IsIdent(text[i - 1]))) {
            const std::size_t open = text.find('(', i + 2);
            if (open == std::string::npos) break;
            // A raw string ends only at its own delimiter: R"x(a"b)x" gives the closing text )x",
            // so the quote after the a does not end it.
            const std::string close = ")" + text.substr(i + 2, open - i - 2) + "\"";
            const std::size_t end = text.find(close, open);
            const std::size_t stop = end == std::string::npos ? n : end + close.size();
            blank(i + 2, stop - 1, true);
            i = stop;
        } else if (c == '"' ||
                   (c == '\'' && (i == 0 || !std::isalnum(static_cast<unsigned char>(text[i - 1]))))) {
            // A single quote right after a letter or digit does not get here, which keeps the
            // separator in 1'000 from opening a character literal.
            std::size_t j = i + 1;
            // A backslash skips the character after it, so \" does not end the text. The stop at a
            // line break limits an unclosed quote to its own line.
            while (j < n && text[j] != c && text[j] != '\n')
                j += text[j] == '\\' ? 2 : 1;
            blank(i + 1, j, true);
            i = j + 1;
        } else {
            ++i;
        }
    }
    return out;
}

std::string Trim(const std::string& s) {
    std::size_t a = 0;
    std::size_t b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a])))
        ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1])))
        --b;
    return s.substr(a, b - a);
}

// One line of text, for messages.
std::string Squeeze(const std::string& s) {
    // A run of space or line breaks becomes one blank, written only once another visible character
    // follows: "_dic =\n   NewDic()" turns into "_dic = NewDic()".
    std::string out;
    bool space = false;
    for (const char c : Trim(s)) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            space = true;
            continue;
        }
        if (space && !out.empty()) out += ' ';
        space = false;
        out += c;
    }
    return out;
}

// The character after the word must not continue a name, so "structure" does not start with
// "struct".
bool StartsWithWord(const std::string& s, const char* word) {
    const std::size_t len = std::char_traits<char>::length(word);
    return s.compare(0, len, word) == 0 && (s.size() == len || !IsIdent(s[len]));
}

// Goes on after a hit inside a longer name: in "is_const const" the first hit is refused for the
// underscore before it and the second one counts.
bool HasWord(const std::string& s, const char* word) {
    const std::size_t len = std::char_traits<char>::length(word);
    for (std::size_t at = s.find(word); at != std::string::npos; at = s.find(word, at + 1)) {
        const bool before = at == 0 || !IsIdent(s[at - 1]);
        const bool after = at + len >= s.size() || !IsIdent(s[at + len]);
        if (before && after) return true;
    }
    return false;
}

// Access labels, attributes and a leading template header taken off a declaration.
std::string Declaration(std::string s) {
    // Repeats until a pass removes nothing, since one label may follow another.
    for (bool again = true; again;) {
        again = false;
        s = Trim(s);
        for (const char* label : {"public", "private", "protected"}) {
            if (!StartsWithWord(s, label)) continue;
            const std::string rest = Trim(s.substr(std::char_traits<char>::length(label)));
            // A double colon means a qualified name and not a label, so the text stays.
            if (rest.empty() || rest[0] != ':' || (rest.size() > 1 && rest[1] == ':')) continue;
            s = rest.substr(1);
            again = true;
        }
    }
    for (std::size_t at = s.find("[["); at != std::string::npos; at = s.find("[[", at)) {
        const std::size_t end = s.find("]]", at);
        // Leaves a blank in place of the attribute so that the words on either side do not run
        // together.
        s.replace(at, end == std::string::npos ? std::string::npos : end + 2 - at, " ");
    }
    s = Trim(s);
    if (StartsWithWord(s, "template")) {
        // Counts angle brackets to find the end of the parameter list: "template <typename T>
        // class RFoo" becomes "class RFoo". If the list never closes, the result is empty and
        // Judge ignores it.
        int depth = 0;
        std::size_t i = s.find('<');
        for (; i != std::string::npos && i < s.size(); ++i) {
            if (s[i] == '<') ++depth;
            if (s[i] == '>' && --depth == 0) break;
        }
        s = i == std::string::npos || i >= s.size() ? std::string() : Trim(s.substr(i + 1));
    }
    return s;
}

// The part before the first `=` outside brackets, and whether it holds a `(` outside template
// arguments: a function (or a macro) rather than a variable.
struct Head {
    std::string text;
    bool hasParen = false;
    bool hasAssign = false;
};

// Tracks angle brackets apart from the other kinds. In "std::function<void()> hook" the
// parenthesis lies inside the template arguments, so hasParen stays false and hook counts as a
// variable, while "T* Instance()" sets it.
Head HeadOf(const std::string& s) {
    Head head;
    int angle = 0;
    int nest = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '<') ++angle;
        // The > of an arrow closes no template argument list.
        if (c == '>' && angle > 0 && (i == 0 || s[i - 1] != '-')) --angle;
        if (c == '(' || c == '[' || c == '{') {
            if (c == '(' && angle == 0 && nest == 0) head.hasParen = true;
            ++nest;
        }
        if ((c == ')' || c == ']' || c == '}') && nest > 0) --nest;
        // Neighbouring characters rule out ==, !=, <= and >=, and the nesting test rules out
        // default arguments such as "int time = 1" in a parameter list.
        if (c == '=' && nest == 0 && angle == 0 && (i + 1 >= s.size() || s[i + 1] != '=') &&
            (i == 0 || std::string("=!<>").find(s[i - 1]) == std::string::npos)) {
            // Stopping here means a call in the initializer is not seen: "static int n = f(2)" has
            // no parenthesis in its head and stays a variable.
            head.hasAssign = true;
            head.text = s.substr(0, i);
            return head;
        }
    }
    head.text = s;
    return head;
}

// Const at the top of the type: `std::map<const Key*, V> x` can change, `const std::map<...> x` cannot.
bool IsConst(const std::string& head) {
    std::string top;
    int angle = 0;
    for (std::size_t i = 0; i < head.size(); ++i) {
        if (head[i] == '<') ++angle;
        // Only text outside angle brackets is kept, so "std::map<const K*, V> x" is reduced to
        // "std::map x" and holds no const.
        if (angle == 0) top += head[i];
        if (head[i] == '>' && angle > 0 && (i == 0 || head[i - 1] != '-')) --angle;
    }
    return HasWord(top, "const") || HasWord(top, "constexpr");
}

// Judge passes only the head, so the type named in an initializer after an = does not make a
// declaration a state object.
bool IsState(const std::string& head) {
    return head.find("RManagerState<") != std::string::npos;
}

// Serves for one text: Run uses up the members and moves the result out, so a second run needs a
// new Scanner.
class Scanner {
  public:
    explicit Scanner(const std::string& text) : clean_(Clean(text)) {}

    Result Run() {
        const std::string& code = clean_.code;
        // The file's own level has no partner in saved_, so scopes_ stays exactly one entry
        // longer.
        scopes_.push_back({Scope::Namespace, 0});
        for (std::size_t i = 0; i < code.size(); ++i) {
            const char c = code[i];
            if (c == '\n') ++line_;
            // Space before a statement is dropped, which puts stmtLine_ and stmtStart_ on its
            // first visible character.
            if (stmt_.empty() && std::isspace(static_cast<unsigned char>(c))) continue;
            if (stmt_.empty()) {
                stmtLine_ = line_;
                stmtStart_ = i;
            }
            if (c == '(') ++parens_;
            if (c == ')' && parens_ > 0) --parens_;
            if (c == '{') {
                Open();
                continue;
            }
            if (c == '}') {
                Close();
                continue;
            }
            // Without this, the label would begin the statement and a member under "public:" would
            // be reported on the label's line.
            if (c == ':' && EndsAccessLabel(i)) {
                stmt_.clear();
                continue;
            }
            // Semicolons inside parentheses do not end a statement, so the header of "for (int i =
            // 0; i < 3; ++i)" stays in one piece.
            if (c == ';' && parens_ == 0) {
                Judge();
                stmt_.clear();
                continue;
            }
            stmt_ += c;
        }
        return std::move(result_);
    }

  private:
    struct Level {
        Scope kind;
        int parens;  // of the enclosing statement, restored when the level closes
    };
    // The declaration an initializer's braces interrupt.
    struct Saved {
        std::string text;
        int line = 0;
        std::size_t start = 0;
    };

    Scope Current() const { return scopes_.back().kind; }

    // The colon of "public:" and its like; what follows starts a new declaration.
    bool EndsAccessLabel(std::size_t at) const {
        const std::string& code = clean_.code;
        if (Current() != Scope::Class || (at + 1 < code.size() && code[at + 1] == ':')) return false;
        const std::string label = Trim(stmt_);
        return label == "public" || label == "private" || label == "protected";
    }
    bool InBody() const { return Current() == Scope::Function || Current() == Scope::Initializer; }

    // Decides from the text before a brace what the brace opens. The order counts: open
    // parentheses settle it first, then keywords, and only then the general shape of the
    // declaration.
    Scope Classify() const {
        if (parens_ > 0) return Scope::Initializer;  // a lambda or braced value among arguments
        const std::string s = Declaration(stmt_);
        if (StartsWithWord(s, "enum")) return Scope::Enum;
        const Head head = HeadOf(s);
        const bool inlineNamespace = StartsWithWord(s, "inline") && HasWord(s, "namespace");
        if (!InBody() && (StartsWithWord(s, "namespace") || inlineNamespace || StartsWithWord(s, "extern")))
            return Scope::Namespace;
        // A parenthesis or an = after the keyword means a function returning the type or a
        // variable of it, and not a class body.
        if ((StartsWithWord(s, "class") || StartsWithWord(s, "struct") || StartsWithWord(s, "union")) &&
            !head.hasAssign && !head.hasParen)
            return Scope::Class;
        if (head.hasAssign) return Scope::Initializer;
        if (InBody()) {
            static const char* const kBlocks[] = {"if",    "for",  "while", "switch",
                                                  "catch", "else", "do",    "try"};
            for (const char* word : kBlocks)
                if (StartsWithWord(s, word)) return Scope::Function;
            // Covers a bare block, a header ending in its parameter list and a case label. Other
            // text in a body, such as "Vector2 v", is taken as a value being initialized.
            if (s.empty() || s.back() == ')' || s.back() == ':' || HasWord(s, "mutable") ||
                HasWord(s, "noexcept"))
                return Scope::Function;
            return Scope::Initializer;
        }
        return head.hasParen ? Scope::Function : Scope::Initializer;
    }

    void Open() {
        const Scope kind = Classify();
        // The count is stored and starts again at zero. In "Run([] { static int n = 0; });" the
        // inner semicolon would otherwise seem to be inside the call's parentheses and n would
        // never be judged.
        scopes_.push_back({kind, parens_});
        parens_ = 0;
        // A block or body starts its own statements; an initializer goes on with its declaration.
        if (kind == Scope::Initializer || kind == Scope::Enum) {
            saved_.push_back({stmt_ + "{", stmtLine_, stmtStart_});
        } else {
            // An empty entry keeps the two stacks in step, since Close pops both.
            saved_.push_back({});
        }
        stmt_.clear();
    }

    void Close() {
        // A closing brace with no partner is ignored, so the file's own level is never popped.
        if (scopes_.size() <= 1) return;
        const Level level = scopes_.back();
        scopes_.pop_back();
        parens_ = level.parens;
        const Saved saved = saved_.back();
        saved_.pop_back();
        if (level.kind == Scope::Initializer || level.kind == Scope::Enum) {
            // The declaration resumes without what stood in the braces: "_factor{0.0f}" goes on as
            // "_factor{}", with the line and offset where it began.
            stmt_ = saved.text + "}";
            stmtLine_ = saved.line;
            stmtStart_ = saved.start;
        } else if (level.kind == Scope::Class) {
            stmt_ = "struct{}";  // a declarator may follow: struct {...} name;
        } else {
            stmt_.clear();
        }
    }

    void Judge() {
        const std::string s = Declaration(stmt_);
        // A class body followed directly by its semicolon arrives as exactly "struct{}" and
        // declares no variable.
        if (s.empty() || s == "struct{}" || Current() == Scope::Enum) return;
        for (const char* word : {"using", "typedef", "friend", "static_assert", "namespace", "extern",
                                 "return", "enum", "concept"})
            if (StartsWithWord(s, word)) return;
        const Head head = HeadOf(s);
        // Read from the head, so that the word inside an initializer does not count.
        const bool isStatic = HasWord(head.text, "static") || HasWord(head.text, "thread_local");
        // Comes before the const and static tests, because a state object is recorded whether or
        // not it is marked static.
        if (IsState(head.text)) {
            if (Current() == Scope::Class) {
                Flag(s);  // the state object belongs in the source file
            } else {
                Record(Current() == Scope::Namespace);
            }
            return;
        }
        switch (Current()) {
            case Scope::Namespace:
                if (head.hasParen || IsConst(head.text)) return;
                if ((StartsWithWord(s, "class") || StartsWithWord(s, "struct") ||
                     StartsWithWord(s, "union")) &&
                    !head.hasAssign && !head.hasParen)
                    return;  // a declaration of a class
                Flag(s);
                return;
            case Scope::Class:
                // Members without static belong to each object, and a parenthesis here marks a
                // static function.
                if (!isStatic || head.hasParen || IsConst(head.text)) return;
                Flag(s);
                return;
            case Scope::Function:
            case Scope::Initializer:
                // Unlike the cases above, a parenthesis does not excuse the declaration: in a body
                // "static Table t(4);" is a variable made with an argument.
                if (!isStatic || IsConst(head.text)) return;
                Flag(s);
                return;
            case Scope::Enum:
                return;
        }
    }

    // Lines are counted from 0 while scanning and reported from 1.
    void Flag(const std::string& s) { result_.outside.push_back({stmtLine_ + 1, Squeeze(s)}); }

    void Record(bool atNamespaceScope) {
        result_.states.push_back({stmtLine_ + 1, Owner(), atNamespaceScope});
    }

    // The literal the state object is made with, read from the text that keeps literals:
    // RManagerState<...> name("Owner") or {"Owner"}.
    std::string Owner() const {
        const std::string& text = clean_.withLiterals;
        // Starts at the current statement, so an earlier state object in the same file is not
        // picked up.
        std::size_t at = text.find("RManagerState", stmtStart_);
        if (at == std::string::npos) return {};
        at = text.find('<', at);
        // Passes over nested arguments: for "RManagerState<std::map<int, T>>" the walk ends at the
        // last >.
        for (int depth = 0; at < text.size(); ++at) {
            if (text[at] == '<') ++depth;
            if (text[at] == '>' && --depth == 0) break;
        }
        ++at;
        const auto skipSpace = [&] {
            while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
                ++at;
        };
        skipSpace();
        while (at < text.size() && IsIdent(text[at]))
            ++at;
        skipSpace();
        if (at >= text.size() || (text[at] != '(' && text[at] != '{')) return {};
        ++at;
        skipSpace();
        // A name that is not given as a literal, such as the result of a call, leaves the owner
        // empty.
        if (at >= text.size() || text[at] != '"') return {};
        const std::size_t end = text.find('"', at + 1);
        return end == std::string::npos ? std::string() : text.substr(at + 1, end - at - 1);
    }

    Cleaned clean_;
    Result result_;
    std::vector<Level> scopes_;
    // Declarations waiting for their braces to close, innermost last.
    std::vector<Saved> saved_;
    // The statement gathered so far. Being empty is the sign that the next visible character
    // starts a new one.
    std::string stmt_;
    std::size_t stmtStart_ = 0;
    int stmtLine_ = 0;
    int line_ = 0;
    int parens_ = 0;
};

}  // namespace

Result StateScan::Scan(const std::string& text) {
    return Scanner(text).Run();
}

Result StateScan::ScanFile(const std::filesystem::path& file) {
    // Binary mode leaves line endings as they are, and a carriage return then counts as space. A
    // file that cannot be opened reads as empty text and yields an empty result.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return Scan(text.str());
}

}  // namespace state_scan
