#!/usr/bin/env python3
"""Names that a unity build would let one unit of a library see in another.

A unity build compiles several units as one, so what a unit keeps to itself
(an anonymous namespace, a `static` function or variable, a namespace-scope
constant, a file-scope `using` or `#define`) becomes visible to the units
after it. Where such a name also occurs in another unit of the library, or
in a header any unit reaches, the build either fails or, worse, a call picks
another overload than it did. This script lists those names per unit.

  unity_clash_check.py --root SRC [--root DIR ...] UNIT ...
      the clashes, one a line
  unity_clash_check.py --root SRC --batch N --groups-out FILE UNIT ...
      the runs of neighbouring units that may compile as one (group, tab,
      unit, one a line; every unit in one)
  unity_clash_check.py --root SRC --expect-groups FILE UNIT ...
      (a test) fails when units of one run written before now clash
"""
import argparse
import os
import re
import sys

IDENT = re.compile(r"[A-Za-z_]\w*")
KEYWORDS = set("""
alignas alignof and asm auto bool break case catch char char8_t char16_t
char32_t class concept const consteval constexpr constinit const_cast continue
decltype default delete do double dynamic_cast else enum explicit export extern
false float for friend goto if inline int long mutable namespace new noexcept
not nullptr operator or private protected public register reinterpret_cast
requires return short signed sizeof static static_assert static_cast struct
switch template this thread_local throw true try typedef typeid typename union
unsigned using virtual void volatile wchar_t while final override
""".split())


def strip_code(text):
    """The text without comments, string and character literals (their
    places kept as blanks), preprocessor lines returned apart."""
    out, directives = [], []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c in " \t":
            out.append(c)
            i += 1
            continue
        if line_start and c == "#":
            j = i
            buf = []
            while j < n:
                if text[j] == "\\" and j + 1 < n and text[j + 1] == "\n":
                    j += 2
                    continue
                if text[j] == "\n":
                    break
                if text.startswith("//", j):
                    while j < n and text[j] != "\n":
                        j += 1
                    break
                if text.startswith("/*", j):
                    k = text.find("*/", j + 2)
                    j = n if k < 0 else k + 2
                    continue
                buf.append(text[j])
                j += 1
            directives.append("".join(buf))
            i = j
            continue
        line_start = False
        if c == "\n":
            line_start = True
            out.append(c)
            i += 1
        elif text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
        elif text.startswith("/*", i):
            k = text.find("*/", i + 2)
            i = n if k < 0 else k + 2
            out.append(" ")
        elif c == 'R' and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            k = text.find("(", i + 2)
            delim = ")" + text[i + 2:k] + '"'
            e = text.find(delim, k)
            i = n if e < 0 else e + len(delim)
            out.append(' "" ')
        elif c == '"' or (c == "'" and not (i > 0 and text[i - 1].isalnum())):
            q = c
            i += 1
            while i < n and text[i] != q:
                i += 2 if text[i] == "\\" else 1
            i += 1
            out.append(' "" ')
        else:
            # Up to the next character that may open a comment, a literal or
            # a line: nothing between changes what is read.
            m = _ORDINARY_END.search(text, i + 1)
            j = n if m is None else m.start()
            out.append(text[i:j])
            i = j
    return "".join(out), directives


_ORDINARY_END = re.compile(r"""[\n/R"']""")
_STRIPPED = {}


def stripped(path):
    """strip_code of the file, worked out once for a text (each file is asked
    for its macros, its names and what it uses)."""
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    kept = _STRIPPED.get(path)
    if kept is None or kept[0] != text:
        kept = _STRIPPED[path] = (text, strip_code(text))
    return kept[1]


def tokens(code):
    return re.findall(r"[A-Za-z_]\w*|::|\S", code)


def head_name(head):
    """The name a namespace-scope declaration head declares, or None."""
    toks = [t for t in head if t not in ("[[", "]]")]
    while toks and toks[0] == "template":
        depth, k = 0, 1
        for k in range(1, len(toks)):
            if toks[k] == "<":
                depth += 1
            elif toks[k] == ">":
                depth -= 1
                if depth == 0:
                    break
        toks = toks[k + 1:]
    if not toks:
        return None
    if re.fullmatch(r"[A-Z][A-Z0-9_]+", toks[0]) and toks[1:2] == ["("]:
        return None  # a macro's use; what it declares is its header's business
    if toks[0] in ("struct", "class", "union", "enum"):
        rest = [t for t in toks[1:] if t not in ("class", "struct", "final")]
        for t in rest:
            if IDENT.fullmatch(t) and t not in KEYWORDS and t != "alignas":
                return t
        return None
    if toks[0] == "typedef":
        for k in range(len(toks) - 3):
            if toks[k] == "(" and toks[k + 1] == "*" and IDENT.fullmatch(toks[k + 2]) and toks[k + 3] == ")":
                return toks[k + 2]
        idents = [t for t in toks if IDENT.fullmatch(t) and t not in KEYWORDS]
        return idents[-1] if idents else None
    if toks[0] == "using":
        if len(toks) > 1 and toks[1] == "namespace":
            return None
        if "=" in toks:
            return toks[1]
        idents = [t for t in toks if IDENT.fullmatch(t) and t not in KEYWORDS]
        return idents[-1] if idents else None
    # A pointer to a function: the name in its (*Name).
    depth = 0
    for k, t in enumerate(toks):
        depth += {"<": 1, ">": -1}.get(t, 0)
        if t == "(" and depth <= 0:
            if toks[k + 1:k + 2] == ["*"] and k + 3 < len(toks) and IDENT.fullmatch(toks[k + 2]) and toks[k + 3] == ")":
                return toks[k + 2]
            break
    # A function (the name before the first parenthesis) or a variable (the
    # name before its initialiser).
    depth = 0
    prev = None
    for k, t in enumerate(toks):
        if t == "<":
            depth += 1
        elif t == ">":
            depth = max(0, depth - 1)
        if depth:
            continue
        if t in ("(", "=", "[", "{", ";", ",", ":"):
            if t == ":" and k + 1 < len(toks) and toks[k + 1] == ":":
                continue
            break
        prev = (k, t)
    if prev is None:
        return None
    k, t = prev
    if not IDENT.fullmatch(t) or t in KEYWORDS:
        return None
    if k > 0 and toks[k - 1] == "::":
        return None  # a member or a qualified definition
    if "operator" in toks[:k + 1]:
        return None
    return t


_OPENING_MACROS = set()
_TYPES = {}         # path -> the names it declares as classes, unions or enums


def is_type_head(head):
    toks = list(head)
    while toks[:1] == ["template"]:
        depth = 0
        for k, t in enumerate(toks):
            if t == "<":
                depth += 1
            elif t == ">":
                depth -= 1
                if depth == 0:
                    toks = toks[k + 1:]
                    break
        else:
            return False
    return toks[:1] in (["struct"], ["class"], ["union"], ["enum"])


def opening_macros(directives):
    """The macros whose body opens more braces than it closes (a class head
    written as a macro): the text after their use is not at namespace scope."""
    found = set()
    for d in directives:
        m = re.match(r"\s*#\s*define\s+([A-Za-z_]\w*)\(", d)
        if m and d.count("{") > d.count("}"):
            found.add(m.group(1))
    return found


def is_forward_declaration(head):
    toks = [t for t in head if t not in ("[[", "]]")]
    return len(toks) == 2 and toks[0] in ("class", "struct", "union") and bool(IDENT.fullmatch(toks[1]))


def at_namespace_scope(stack):
    return all(s in ("ns", "anon") for s in stack)


def declarator(head):
    """The head up to its initialiser's `=` (a constant's initialiser may
    call; a function's head has its parentheses before any `=`)."""
    depth = 0
    for k, t in enumerate(head):
        depth += {"(": 1, "[": 1, ")": -1, "]": -1, "<": 1, ">": -1}.get(t, 0)
        if t == "=" and depth == 0 and k and head[k - 1] != "operator" and head[k + 1:k + 2] != ["="]:
            return head[:k]
    return head


def without_template(head):
    """The head after its template parameter lists."""
    toks = list(head)
    while toks[:1] == ["template"]:
        angle = 0
        for k, t in enumerate(toks):
            angle += {"<": 1, ">": -1}.get(t, 0)
            if t == ">" and angle == 0:
                toks = toks[k + 1:]
                break
        else:
            return []
    return toks


def initialiser_open(head):
    """Whether a brace after head opens part of an expression (an
    initialiser, a lambda in one or in an argument) rather than a body."""
    toks = without_template(head)
    depth = 0
    for k, t in enumerate(toks):
        if t in ("(", "["):
            depth += 1
        elif t in (")", "]"):
            depth -= 1
        elif (t == "=" and depth == 0 and k and (IDENT.fullmatch(toks[k - 1]) or toks[k - 1] == "]")
              and toks[k - 1] != "operator" and toks[k + 1:k + 2] != ["="]):
            return True
    return depth > 0


def file_local_names(path, every=False):
    """(names, using-directives, alias and macro texts) a unit keeps to
    itself at file scope; with every, all names it declares at namespace
    scope (what a header brings into the units that include it)."""
    code, directives = stripped(path)
    names = set()
    types = _TYPES.setdefault(path, set()) if every else set()
    same = {}           # alias or macro name -> its definition's text
    usings = []
    toks = tokens(code)
    stack = []          # 'ns', 'anon' or 'other'
    head = []
    enum_body = None    # names of an unscoped enum at file scope
    enum_depth, expect = 0, False
    macro_args = 0      # parentheses of an opening macro's use still open
    for k, t in enumerate(toks):
        if macro_args:
            macro_args += {"(": 1, ")": -1}.get(t, 0)
            if not macro_args:
                stack.append("other")
            continue
        if (t in _OPENING_MACROS and k + 1 < len(toks) and toks[k + 1] == "("
                and at_namespace_scope(stack)):
            head = []
            continue
        if t == "(" and k and toks[k - 1] in _OPENING_MACROS and not head and at_namespace_scope(stack):
            macro_args = 1
            continue
        at_ns = at_namespace_scope(stack)
        in_anon = "anon" in stack
        if t == "{":
            if at_ns:
                if head[:1] == ["namespace"]:
                    stack.append("anon" if len(head) == 1 else "ns")
                    head = []
                    continue
                if head[:2] == ["extern", '"'] or head[:1] == ["extern"] and len(head) <= 3 and '"' in head:
                    stack.append("ns")
                    head = []
                    continue
                if initialiser_open(head):
                    # A braced initialiser or a lambda within a declaration:
                    # the declaration goes on after it.
                    stack.append("init")
                    continue
                local = every or in_anon or "static" in without_template(head)[:3] or ("constexpr" in head or "const" in head[:2]) and "(" not in declarator(head)
                if local:
                    name = head_name(head)
                    if name:
                        names.add(name)
                        if is_type_head(head):
                            types.add(name)
                    if head[:1] == ["enum"] and not (len(head) > 1 and head[1] in ("class", "struct")):
                        enum_body, enum_depth, expect = [], len(stack) + 1, True
                stack.append("other")
                head = []
                continue
            stack.append("other")
            continue
        if t == "}":
            if stack and stack.pop() == "init" or "init" in stack:
                continue
            if enum_body is not None and at_namespace_scope(stack):
                names.update(n for n in enum_body if IDENT.fullmatch(n) and n not in KEYWORDS)
                enum_body = None
            head = []
            continue
        if not at_ns:
            if enum_body is not None and len(stack) == enum_depth:
                if expect and IDENT.fullmatch(t):
                    enum_body.append(t)
                expect = t == ","
            continue
        if t == ";":
            if head[:2] == ["using", "namespace"]:
                usings.append(" ".join(head))
            elif head:
                local = every or in_anon or "static" in without_template(head)[:3] or (("constexpr" in head or "const" in head[:2]) and "(" not in declarator(head) and "extern" not in head)
                if every and not in_anon and is_forward_declaration(head):
                    # Names a class declared elsewhere: where the other unit
                    # meant another, it no longer compiles; nothing changes
                    # quietly.
                    local = False
                    types.add(head[-1])
                if local or head[0] in ("using", "typedef") and in_anon:
                    name = head_name(head)
                    if name:
                        names.add(name)
                        if is_type_head(head):
                            types.add(name)
                        if head[0] in ("using", "namespace"):
                            # an alias may be declared again as it was
                            same[name] = " ".join(head)
                    # further declarators: `static int a = 1, b = 2;`
                    depth = 0
                    for k, x in enumerate(head):
                        if x in "([{<":
                            depth += 1
                        elif x in ")]}>":
                            depth -= 1
                        elif (x == "," and depth == 0 and k + 1 < len(head) and IDENT.fullmatch(head[k + 1])
                              and head[k + 1] not in KEYWORDS):
                            names.add(head[k + 1])
            head = []
            continue
        head.append(t)
    macros = set()
    undefined = set()
    for d in directives:
        m = re.match(r"\s*#\s*define\s+([A-Za-z_]\w*)", d)
        if m:
            macros.add(m.group(1))
            same[m.group(1)] = " ".join(d.split())
        m = re.match(r"\s*#\s*undef\s+([A-Za-z_]\w*)", d)
        if m:
            undefined.add(m.group(1))
    names |= macros - undefined
    return names, usings, same


_NAMESPACES = set()


def scan_project(roots, units):
    """What the parse needs of every file first: the opening macros and the
    names of the project's namespaces."""
    paths = list(units)
    for found in header_index(roots).values():
        paths.extend(found)
    for path in paths:
        code, directives = stripped(path)
        _OPENING_MACROS.update(opening_macros(directives))
        for m in re.finditer(r"\bnamespace\s+([A-Za-z_][\w:]*)", code):
            _NAMESPACES.update(x for x in m.group(1).split("::") if x)


def identifier_set(path, members_too=True):
    """The names a file uses, but for member accesses (`a.Name`, `p->Name`)
    and names qualified by a class or a namespace not the project's
    (`T::Name`, `std::Name`), which no name the project declares at
    namespace scope can meet. Without members_too, also but for the names
    used within a class that declares a member of that name: lookup there
    finds the member first (what a macro does, though, it does anywhere)."""
    key = (path, members_too)
    code, directives = stripped(path)
    kept = _IDENTS.get(key)
    if kept is not None and kept[0] is code:
        return kept[1]
    toks = tokens(code)
    inside = set() if members_too else member_scoped(toks) | template_scoped(toks)
    found = set()
    for k, t in enumerate(toks):
        if not IDENT.fullmatch(t) or k in inside:
            continue
        if k and toks[k - 1] == "." or k > 1 and toks[k - 2:k] == ["-", ">"]:
            continue
        if k > 1 and toks[k - 1] == "::" and IDENT.fullmatch(toks[k - 2]) and toks[k - 2] not in _NAMESPACES:
            continue
        found.add(t)
    for d in directives:
        if not re.match(r"\s*#\s*include", d):
            # pieces pasted with ## make other names
            found |= set(IDENT.findall(re.sub(r"\w*\s*##\s*\w*", " ", d)))
    _IDENTS[key] = (code, found)
    return found


_IDENTS = {}
_ACCESS = {"public", "private", "protected", "signals", "slots", "Q_SLOTS", "Q_SIGNALS", "Q_OBJECT", "Q_GADGET"}


def member_scoped(toks):
    """The places of the identifiers that stand within a class body declaring
    a member of that name (the members' own declarations included). A member
    a base class declares is not known here: its uses still count."""
    frames = {}         # a class or enum body's opening brace -> the names it declares
    stack = []          # open braces: (place, "class", "enum" or None)
    start = 0           # where the current declaration or statement began

    def member(head):
        if stack and stack[-1][1] == "class" and head[:1] != ["friend"]:
            name = head_name(head)
            if name:
                frames[stack[-1][0]].add(name)

    for k, t in enumerate(toks):
        if t == "{":
            head = toks[start:k]
            member(head)
            kind = None
            if is_type_head(head) and "(" not in head:
                kind = "enum" if "enum" in head[:3] else "class"
                frames[k] = set()
            stack.append((k, kind))
            start = k + 1
        elif t == "}":
            if stack:
                place, kind = stack.pop()
                if kind == "enum":
                    depth, body = 0, toks[place + 1:k]
                    for j, x in enumerate(body):
                        depth += {"(": 1, "<": 1, ")": -1, ">": -1}.get(x, 0)
                        if depth == 0 and IDENT.fullmatch(x) and (j == 0 or body[j - 1] == ","):
                            frames[place].add(x)
                    scoped = toks[start_of(toks, place) + 1:place][:1] in (["class"], ["struct"])
                    if stack and stack[-1][1] == "class" and not scoped:
                        frames[stack[-1][0]] |= frames[place]
            start = k + 1
        elif t == ";":
            member(toks[start:k])
            start = k + 1
        elif t == ":" and stack and stack[-1][1] == "class" and toks[start:k] and set(toks[start:k]) <= _ACCESS:
            start = k + 1
    inside = set()
    stack = []
    for k, t in enumerate(toks):
        if t == "{":
            stack.append(frames.get(k))
        elif t == "}":
            if stack:
                stack.pop()
        elif IDENT.fullmatch(t) and any(f is not None and t in f for f in stack):
            inside.add(k)
    return inside


def template_scoped(toks):
    """The places of a template's parameter names within the template (its
    parameter list and the declaration it heads): there they name the
    parameter, whatever else is declared outside."""
    inside = set()
    n = len(toks)
    for k in range(n - 1):
        if toks[k] != "template" or toks[k + 1] != "<":
            continue
        names, angle, j, last, default = set(), 0, k + 1, None, False
        while j < n:
            t = toks[j]
            if t == "<":
                angle += 1
            elif t == ">":
                angle -= 1
                if angle == 0:
                    break
            if angle == 1 and t in (",", "="):
                if last:
                    names.add(last)
                last, default = None, t == "="
            elif default:
                pass  # a default argument names no parameter
            elif angle == 1 and IDENT.fullmatch(t) and t not in KEYWORDS:
                last = t
            elif angle == 1 and t in KEYWORDS:
                last = None if t not in ("class", "typename") else last
            j += 1
        if last:
            names.add(last)
        # the declaration the template heads: to its body's end or its ';'
        depth, end = 0, j
        while end < n:
            t = toks[end]
            if t == "{":
                depth += 1
            elif t == "}":
                depth -= 1
                if depth == 0:
                    break
            elif t == ";" and depth == 0:
                break
            end += 1
        inside.update(x for x in range(k, min(end + 1, n)) if toks[x] in names)
    return inside


def start_of(toks, place):
    """The place of `enum` in the head that the brace at place ends."""
    k = place - 1
    while k >= 0 and toks[k] != "enum":
        k -= 1
    return k


_INDEX = {}
_INCLUDES = {}


def header_index(roots):
    key = tuple(roots)
    if key not in _INDEX:
        index = {}
        for root in roots:
            for dirpath, _, files in os.walk(root):
                for name in files:
                    path = os.path.join(dirpath, name)
                    if name.endswith((".h", ".hpp")) and path not in index.get(name, []):
                        index.setdefault(name, []).append(path)
        _INDEX[key] = index
    return _INDEX[key]


def direct_includes(path, index):
    if path not in _INCLUDES:
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        found = []
        for inc in re.findall(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]', text, re.M):
            beside = os.path.normpath(os.path.join(os.path.dirname(path), inc))
            if beside in index.get(os.path.basename(inc), []):
                found.append(beside)  # "../Folder/name.h" and the like
                continue
            for cand in index.get(os.path.basename(inc), []):
                if cand.replace(os.sep, "/").endswith(inc):
                    found.append(cand)
        _INCLUDES[path] = found
    return _INCLUDES[path]


def reachable_headers(units, roots):
    """Project headers the units include, directly or through others."""
    index = header_index(roots)
    seen, todo = set(), list(units)
    headers = set()
    while todo:
        path = todo.pop()
        if path in seen:
            continue
        seen.add(path)
        for cand in direct_includes(path, index):
            headers.add(cand)
            todo.append(cand)
    return headers


def macro_names(path):
    """The macros a file defines and leaves defined."""
    defined, undefined = set(), set()
    for d in stripped(path)[1]:
        m = re.match(r"\s*#\s*(define|undef)\s+([A-Za-z_]\w*)", d)
        if m:
            (defined if m.group(1) == "define" else undefined).add(m.group(2))
    return defined - undefined


def clashes(units, roots, always=()):
    """(alone, pairs): the units after which nothing may be read in a unity
    unit, with why, and the pairs of units that must not share one, with why.
    always: the headers every unit takes before its own text (precompiled)."""
    scan_project(roots, units)
    locals_of, idents_of, alone, pairs = {}, {}, {}, {}
    texts = {}          # alias or macro name -> the texts it is defined with
    for u in units:
        names, usings, same = file_local_names(u)
        locals_of[u] = names
        for name in names:
            texts.setdefault(name, set()).add(same.get(name))
        idents_of[u] = (identifier_set(u, members_too=False), identifier_set(u))
        if usings:
            alone.setdefault(u, []).extend("file-scope " + x for x in usings)
    # A header the unit reaches itself is read before the unit's own names
    # (its includes come first), so only the headers other units bring in
    # can meet them.
    first = reachable_headers(always, roots) | set(always) if always else set()
    reach = {u: reachable_headers([u], roots) | first for u in units}
    header_idents = {}
    for h in set().union(*reach.values()) if reach else set():
        header_idents[h] = (identifier_set(h, members_too=False), identifier_set(h))
    for u in units:
        foreign = set().union(*(reach[o] for o in units if o != u)) - reach[u] if len(units) > 1 else set()
        macros = macro_names(u)
        for name in sorted(locals_of[u]):
            # A macro replaces its name anywhere; another name only where
            # lookup can reach it.
            side = 1 if name in macros else 0
            # One alias or macro defined alike in several units is one name.
            if len(texts[name]) == 1 and None not in texts[name]:
                pass
            else:
                for o in units:
                    if o != u and name in idents_of[o][side]:
                        key = tuple(sorted((u, o)))
                        pairs.setdefault(key, []).append(f"{name} (file-local in {os.path.relpath(u)})")
            for h in sorted(foreign):
                if name in header_idents[h][side]:
                    alone.setdefault(u, []).append(f"{name}: also in {os.path.relpath(h)}")
                    break
    # A header one unit brings in and the other does not adds its names to
    # the other's part of a unity unit: where one of them occurs in the
    # other unit or its headers, a call could find another overload there.
    declared, header_macros = {}, {}
    for h in set().union(*reach.values()) if reach else set():
        declared[h] = file_local_names(h, every=True)[0]
        header_macros[h] = macro_names(h)
    # The precompiled headers are compiled before any unit: nothing declared
    # after them changes what they mean.
    seen_by = {u: [idents_of[u][side].union(*(header_idents[h][side] for h in reach[u] - first)) for side in (0, 1)]
               for u in units}
    for i, a in enumerate(units):
        for b in units[i + 1:]:
            for x, y in ((a, b), (b, a)):
                only = reach[x] - reach[y]
                names = set().union(*(declared[h] for h in only)) if only else set()
                macros = set().union(*(header_macros[h] for h in only)) if only else set()
                # A class both see declared is one class (a header of one
                # declares it, one of the other's declares it ahead).
                met = {n for n in (names - macros) & seen_by[y][0] | names & macros & seen_by[y][1]
                       if not (all(n in _TYPES[h] for h in only if n in declared[h])
                               and any(n in _TYPES.get(h, ()) for h in reach[y]))}
                if met:
                    pairs.setdefault(tuple(sorted((a, b))), []).append(
                        f"{sorted(met)[0]} (declared in a header only {os.path.relpath(x)} reaches)")
                    break
    return alone, pairs


def group_units(units, tails, pairs, batch):
    """Units into groups of at most batch, each a run of neighbours in the
    order given, no two of a pair in one group; a unit in tails (its names
    could meet a header read after it, or it has a file-scope
    using-directive) closes its group. Every unit is in a group, alone if
    need be: the objects then link in the order of the sources, and the
    units' file-scope objects (the service registrations) are constructed in
    the order they were."""
    groups, run = [], []
    for u in units:
        if run and (len(run) >= batch or run[-1] in tails
                    or any(tuple(sorted((u, o))) in pairs for o in run)):
            groups.append(run)
            run = []
        run.append(u)
    if run:
        groups.append(run)
    return groups


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", action="append", required=True, help="where project headers are looked up")
    ap.add_argument("--batch", type=int, default=8)
    ap.add_argument("--groups-out", help="write the unity groups: group, tab, unit, one a line")
    ap.add_argument("--expect-groups", help="fail when units of one group written before now clash")
    ap.add_argument("--always", action="append", default=[],
                    help="a header every unit takes first (a precompiled header), by its name")
    ap.add_argument("units", nargs="+")
    args = ap.parse_args()
    units = [os.path.abspath(u) for u in args.units if u.endswith((".cpp", ".cc", ".cxx"))]
    index = header_index(args.root)
    always = []
    for name in args.always:
        found = index.get(os.path.basename(name), [])
        if len(found) != 1:
            print(f"{name}: {'no' if not found else 'more than one'} such header under the roots")
            return 2
        always.append(found[0])
    alone, pairs = clashes(units, args.root, always)
    if args.groups_out:
        with open(args.groups_out, "w") as f:
            for k, g in enumerate(group_units(units, alone, pairs, args.batch)):
                for u in g:
                    f.write(f"{k:04d}\t{u}\n")
        return 0
    if args.expect_groups:
        group_of = {}
        with open(args.expect_groups) as f:
            for line in f:
                if line.strip():
                    k, u = line.rstrip("\n").split("\t")
                    group_of[u] = k
        bad = []
        order = [group_of[u] for u in units if u in group_of]
        if order != sorted(order):
            bad.append("the groups are no longer runs of the sources in their order")
        for k, u in enumerate(units):
            later = [o for o in units[k + 1:] if o in group_of and group_of[o] == group_of.get(u)]
            if u in alone and later:
                bad.append(f"{os.path.relpath(u)} is read before {os.path.relpath(later[0])} in its unity unit but: "
                           + "; ".join(alone[u]))
        for (a, b), why in sorted(pairs.items()):
            if a in group_of and group_of.get(a) == group_of.get(b):
                bad.append(f"{os.path.relpath(a)} and {os.path.relpath(b)} share a unity unit and " + "; ".join(why))
        for line in bad:
            print(line)
        if bad:
            print("Configure again (the units are then grouped apart) or make the names distinct.")
            return 1
        print(f"{len(units)} units, {len(group_of)} in {len(set(group_of.values()))} unity units, no clash among them")
        return 0
    for u in units:
        for r in alone.get(u, []):
            print(f"{os.path.relpath(u)}: alone: {r}")
    for (a, b), why in sorted(pairs.items()):
        print(f"{os.path.relpath(a)} / {os.path.relpath(b)}: " + "; ".join(why))
    return 0


if __name__ == "__main__":
    sys.exit(main())
