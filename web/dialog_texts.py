"""Writes texts.js: the Keys, Rules and Credits texts of the desktop's
options dialog, read from the dialog's own sources, so the page shows the
same words. Usage: dialog_texts.py DIALOG_DIR OUT_JS"""

import json
import re
import sys

LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"')
ESCAPES = {"n": "\n", '"': '"', "\\": "\\", "t": "\t", "'": "'"}


def unescape(text):
    return re.sub(r"\\(.)", lambda m: ESCAPES.get(m.group(1), m.group(1)), text)


def body(source, start):
    """The text of the function that begins at start, to its closing brace."""
    at = source.index("{", source.index(start))
    depth = 0
    for i in range(at, len(source)):
        depth += {"{": 1, "}": -1}.get(source[i], 0)
        if depth == 0:
            return source[at:i]
    raise ValueError(start)


def joined_literals(call):
    return "".join(unescape(m) for m in LITERAL.findall(call))


def main():
    folder, out = sys.argv[1], sys.argv[2]
    rules = joined_literals(body(open(folder + "/RulesText.cpp", encoding="utf-8").read(), "QString RulesText()"))
    pages = open(folder + "/InfoPages.cpp", encoding="utf-8").read()
    keys = [joined_literals(c) for c in re.findall(r"QStringLiteral\((.*?)\)\)\);", body(pages, "void FillKeysPage"),
                                                   re.S)]
    thanks = joined_literals(re.search(r"QStringLiteral\((.*?)\)\)", body(pages, "void FillCreditsPage"), re.S).group(1))
    credits = [[unescape(a), unescape(b)] for a, b in re.findall(
        r'\{\s*"((?:[^"\\]|\\.)*)"\s*,\s*"((?:[^"\\]|\\.)*)"\s*\}',
        body(open(folder + "/Credits.cpp", encoding="utf-8").read(), "std::span<const Credit> Credits()"))]
    if not rules or not keys or not credits:
        sys.exit("dialog_texts.py: a text of the dialog was not found")
    texts = {"rules": rules, "keys": keys, "thanks": thanks, "credits": credits}
    with open(out, "w", encoding="utf-8") as f:
        f.write("// Made from the options dialog's sources by web/dialog_texts.py.\n")
        f.write("const corvaneTexts = %s;\n" % json.dumps(texts, ensure_ascii=False, indent=1))


if __name__ == "__main__":
    main()
