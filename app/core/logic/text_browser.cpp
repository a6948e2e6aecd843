#include "app/core/logic/text_browser.h"

#include <sys/stat.h>

namespace zk::textbrowser {

Command MakeCommand(const std::string& browser, const std::string& file) {
    Command c;
    struct stat st;
    if (!browser.empty() && ::stat(browser.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        c.program = browser;
    } else {
        std::vector<std::string> words;
        std::string w;
        bool quoted = false, inWord = false;
        for (char ch : browser) {
            if (ch == '"') {
                quoted = !quoted;
                inWord = true;
            } else if ((ch == ' ' || ch == '\t') && !quoted) {
                if (inWord) words.push_back(w);
                w.clear();
                inWord = false;
            } else {
                w += ch;
                inWord = true;
            }
        }
        if (inWord) words.push_back(w);
        if (words.empty()) return c;
        c.program = words[0];
        c.args.assign(words.begin() + 1, words.end());
    }
    c.args.push_back(file);
    return c;
}

}  // namespace zk::textbrowser
