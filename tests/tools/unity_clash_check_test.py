#!/usr/bin/env python3
"""The unity clash check on small libraries written for each case."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
import unity_clash_check as check  # noqa: E402


class Library:
    """A library of a few units and headers in a folder of its own."""

    def __init__(self, files):
        self.dir = tempfile.TemporaryDirectory()
        self.root = self.dir.name
        for name, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(self.root, name)), exist_ok=True)
            with open(os.path.join(self.root, name), "w") as f:
                f.write(text)
        self.units = sorted(os.path.join(self.root, n) for n in files if n.endswith(".cpp"))
        check._INDEX.clear()
        check._INCLUDES.clear()

    def path(self, name):
        return os.path.join(self.root, name)

    def clashes(self):
        return check.clashes(self.units, [self.root])

    def pair(self, a, b):
        return tuple(sorted((self.path(a), self.path(b))))

    def close(self):
        self.dir.cleanup()


class FileLocalNames(unittest.TestCase):
    CASES = [
        # (unit text, names it keeps to itself)
        ("namespace {\nint Helper(int v) { return v; }\nstruct TRow { int a; };\n}\n", {"Helper", "TRow"}),
        ("static double Rate(double v) { return v; }\nstatic int g_count = 0;\n", {"Rate", "g_count"}),
        ("namespace kv {\nconstexpr const char* kTable = \"T\";\nconst int kRows = 3, kCols = 4;\n}\n",
         {"kTable", "kRows", "kCols"}),
        ("namespace {\nenum Kind { KindA = 1, KindB };\n}\n", {"Kind", "KindA", "KindB"}),
        ("#define LOCAL_MACRO(x) (x)\n#define GONE 1\n#undef GONE\n", {"LOCAL_MACRO"}),
        ("namespace {\nusing Rows = std::vector<int>;\nconst auto kPick = [](int v) { return v + 1; };\n}\n",
         {"Rows", "kPick"}),
        # members, qualified definitions, functions of the library and a
        # macro's use declare nothing file-local
        ("int TRow::Size() const { return 1; }\nint Shared(int v) { return v; }\nclass T { static int s; };\n"
         "KV_PUBLISH(TThing) {}\n", set()),
        ("const char* Name(int v);\nextern const int kShared;\n", set()),
        # a declaration goes on after a lambda or a braced initialiser in it
        ("namespace {\nconst bool kRegistered = [] {\n    Hooks().Run = [](int v) { return v; };\n    return true;\n}();\n"
         "const bool kSet = (Hooks().F = [](int v) { return v > 1; }, true);\n}\n", {"kRegistered", "kSet"}),
        ("namespace {\nconstexpr TColumn kColumns[] = {\n    {\"a\", 1},\n    {\"b\", 2},\n};\nint kAfter = 0;\n}\n",
         {"kColumns", "kAfter"}),
        # an operator, a template's default argument: bodies, not initialisers
        ("bool operator==(const A& a, const B& b) { return a.v == b.v; }\n"
         "template <int N = 3> static int Fixed() { return N; }\nstatic int g_after = 1;\n", {"Fixed", "g_after"}),
    ]

    def test_each_kind_of_file_local_name(self):
        for text, names in self.CASES:
            with self.subTest(text=text):
                lib = Library({"a.cpp": text})
                try:
                    found, _, _ = check.file_local_names(lib.path("a.cpp"))
                    self.assertEqual(found, names)
                finally:
                    lib.close()

    def test_names_in_comments_and_texts_are_not_uses(self):
        lib = Library({
            "a.cpp": "namespace {\nint Helper() { return 1; }\n}\n",
            "b.cpp": "// Helper\nconst char* s = \"Helper\"; /* Helper */\nint x = R\"(Helper)\"[0];\n",
        })
        try:
            _, pairs = lib.clashes()
            self.assertEqual(pairs, {})
        finally:
            lib.close()


class Clashes(unittest.TestCase):
    def assertLeftAloneBy(self, cases, local):
        """Each (header, expected): whether a unit's file-local function of
        that name is left alone by the header another unit brings in."""
        for header, alone_expected in cases:
            with self.subTest(header=header):
                lib = Library({
                    "other.h": header,
                    "a.cpp": f"namespace {{\nint {local}(int v) {{ return v; }}\n}}\n",
                    "b.cpp": "#include \"other.h\"\n",
                })
                try:
                    alone, _ = lib.clashes()
                    self.assertEqual(lib.path("a.cpp") in alone, alone_expected)
                finally:
                    lib.close()

    def test_a_helper_of_one_unit_used_unqualified_in_another_keeps_them_apart(self):
        lib = Library({
            "a.cpp": "namespace {\nstd::string Money(Currency c) { return c.ToString(2); }\n}\n",
            "b.cpp": "static double Money(double v) { return v; }\nvoid F() { Money(1.0); }\n",
            "c.cpp": "void G(T& t) { t.Money(); p->Money(); }\n",
        })
        try:
            alone, pairs = lib.clashes()
            self.assertEqual(alone, {})
            self.assertEqual(set(pairs), {lib.pair("a.cpp", "b.cpp")})
        finally:
            lib.close()

    def test_one_alias_defined_alike_is_no_clash_and_two_unlike_are(self):
        same = Library({
            "a.cpp": "namespace {\nusing json = nlohmann::json;\n}\nint A() { json j; }\n",
            "b.cpp": "namespace {\nusing json = nlohmann::json;\n}\nint B() { json j; }\n",
        })
        unlike = Library({
            "a.cpp": "namespace {\nusing json = nlohmann::json;\n}\n",
            "b.cpp": "namespace {\nusing json = nlohmann::ordered_json;\n}\n",
        })
        alias = Library({
            "a.cpp": "namespace {\nnamespace fs = std::filesystem;\n}\nbool A() { return fs::exists(\"a\"); }\n",
            "b.cpp": "namespace {\nnamespace fs = std::filesystem;\n}\nbool B() { return fs::exists(\"b\"); }\n",
        })
        try:
            self.assertEqual(alias.clashes(), ({}, {}))
            self.assertEqual(same.clashes(), ({}, {}))
            self.assertEqual(set(unlike.clashes()[1]), {unlike.pair("a.cpp", "b.cpp")})
        finally:
            same.close()
            unlike.close()
            alias.close()

    def test_a_header_only_another_unit_brings_in_leaves_the_unit_alone(self):
        lib = Library({
            "other.h": "inline int Use() { return Text(1); }\n",
            "mine.h": "inline int Mine() { return Scale(2); }\n",
            "a.cpp": "#include \"mine.h\"\nnamespace {\nint Text(int v) { return v; }\nint Scale(int v) { return v; }\n}\n",
            "b.cpp": "#include \"other.h\"\n",
        })
        try:
            alone, pairs = lib.clashes()
            # Scale: the unit reads mine.h before its own names; Text:
            # other.h may be read after them, in b's part of the unit.
            self.assertEqual(list(alone), [lib.path("a.cpp")])
            self.assertIn("Text", alone[lib.path("a.cpp")][0])
            self.assertEqual(pairs, {})
        finally:
            lib.close()

    def test_a_name_a_header_uses_only_as_a_class_member_of_its_own_meets_nothing(self):
        cases = [
            # (the header other units bring in, whether a's file-local Text leaves a alone)
            ("class T {\npublic:\n    std::string Text() const;\n    int Size() { return int(Text().size()); }\n"
             "    enum { Text2, TextLast };\n};\n", False),
            ("struct T { int Text; };\ninline int Use() { return Text(1); }\n", True),
            ("class T {\n    friend int Text(const T&);\n    int Size() { return Text(*this); }\n};\n", True),
            ("class T {\n    struct TInner { int Text; };\n    int Size() { return Text(1); }\n};\n", True),
            ("class T {\n    enum { Text };\n    int Size() { return Text; }\n};\n", False),
        ]
        self.assertLeftAloneBy(cases, "Text")

    def test_a_template_parameter_a_member_pointer_or_a_pasted_piece_is_no_use(self):
        cases = [
            # (the header other units bring in, whether a's file-local Line leaves a alone)
            ("template <class Self, class Line = TDefault>\nstruct TList {\n    Line* At(int k);\n};\n", False),
            ("template <class Self, class T = Line>\nstruct TList { T* At(int k); };\n", True),
            ("template <class Line>\nLine* First();\ninline int Use() { return Line(1); }\n", True),
            ("struct TModule {\n    int (*Line)();\n    int Count() { return Line(); }\n};\n", False),
            ("#define KV_FIELD(N) int Line##N;\n", False),
            ("#define KV_FIELD(N) int N = Line(1);\n", True),
        ]
        self.assertLeftAloneBy(cases, "Line")

    def test_a_macro_meets_a_member_of_the_same_name(self):
        lib = Library({
            "other.h": "class T {\npublic:\n    int Text() const;\n};\n",
            "a.cpp": "#define Text(x) (x)\n",
            "b.cpp": "#include \"other.h\"\n",
        })
        try:
            alone, _ = lib.clashes()
            self.assertEqual(list(alone), [lib.path("a.cpp")])
        finally:
            lib.close()

    def test_a_class_declared_ahead_or_a_function_pointer_type_declares_only_its_name(self):
        lib = Library({
            "other.h": "class QEvent;\ntypedef int (*TViewProc)(const char* params);\n",
            "a.cpp": "#include \"other.h\"\nint A(TViewProc p) { return p(\"\"); }\n",
            "b.cpp": "bool Filter(QEvent* e, const char* params) { return e && params; }\n",
        })
        try:
            self.assertEqual(lib.clashes(), ({}, {}))
        finally:
            lib.close()

    def test_a_header_included_by_a_relative_path_is_reached(self):
        lib = Library({
            "shared/late.h": "inline int Late() { return Text(1); }\n",
            "inc/other.h": "#include \"../shared/late.h\"\n",
            "a.cpp": "namespace {\nint Text(int v) { return v; }\n}\n",
            "b.cpp": "#include \"inc/other.h\"\n",
        })
        try:
            alone, _ = lib.clashes()
            self.assertEqual(list(alone), [lib.path("a.cpp")])
        finally:
            lib.close()

    def test_a_file_scope_using_directive_leaves_the_unit_alone(self):
        lib = Library({"a.cpp": "using namespace kv;\nint A();\n", "b.cpp": "int B();\n"})
        try:
            alone, _ = lib.clashes()
            self.assertEqual(list(alone), [lib.path("a.cpp")])
        finally:
            lib.close()


class Groups(unittest.TestCase):
    def test_groups_are_runs_in_order_that_keep_pairs_apart_hold_a_batch_and_end_at_a_tail(self):
        units = [f"u{k}.cpp" for k in range(9)]
        pairs = {("u0.cpp", "u1.cpp"): ["x"], ("u1.cpp", "u3.cpp"): ["y"]}
        groups = check.group_units(units, {"u4.cpp": ["a header"]}, pairs, 3)
        self.assertEqual(groups, [["u0.cpp"], ["u1.cpp", "u2.cpp"], ["u3.cpp", "u4.cpp"],
                                  ["u5.cpp", "u6.cpp", "u7.cpp"], ["u8.cpp"]])

    def test_the_test_mode_fails_once_two_units_of_a_group_clash(self):
        lib = Library({
            "a.cpp": "namespace {\nint Helper() { return 1; }\n}\n",
            "b.cpp": "int B() { return 2; }\n",
        })
        try:
            groups = lib.path("groups")
            with open(groups, "w") as f:
                f.write(f"0\t{lib.path('a.cpp')}\n0\t{lib.path('b.cpp')}\n")
            sys.argv = ["check", "--root", lib.root, "--expect-groups", groups] + lib.units[::-1]
            self.assertEqual(check.main(), 0)  # one group: its order is its own
            with open(groups, "w") as f:
                f.write(f"1\t{lib.path('a.cpp')}\n0\t{lib.path('b.cpp')}\n")
            sys.argv = ["check", "--root", lib.root, "--expect-groups", groups] + lib.units
            self.assertEqual(check.main(), 1)  # b's object would link before a's
            with open(groups, "w") as f:
                f.write(f"0\t{lib.path('a.cpp')}\n0\t{lib.path('b.cpp')}\n")
            argv = ["check", "--root", lib.root, "--expect-groups", groups] + lib.units
            sys.argv = argv
            self.assertEqual(check.main(), 0)
            with open(lib.path("b.cpp"), "w") as f:
                f.write("int B() { return Helper(); }\n")
            check._INCLUDES.clear()
            self.assertEqual(check.main(), 1)
        finally:
            lib.close()

    def test_the_test_mode_fails_when_a_unit_is_read_after_a_tail(self):
        lib = Library({
            "late.h": "inline int Late() { return Text(1); }\n",
            "a.cpp": "namespace {\nint Text(int v) { return v; }\n}\n",
            "b.cpp": "#include \"late.h\"\n",
        })
        try:
            groups = lib.path("groups")
            with open(groups, "w") as f:
                f.write(f"0\t{lib.path('a.cpp')}\n0\t{lib.path('b.cpp')}\n")
            sys.argv = ["check", "--root", lib.root, "--expect-groups", groups] + lib.units
            self.assertEqual(check.main(), 1)
            sys.argv = ["check", "--root", lib.root, "--groups-out", groups] + lib.units
            check.main()
            with open(groups) as f:
                self.assertEqual(len(set(line.split("\t")[0] for line in f)), 2)
        finally:
            lib.close()


if __name__ == "__main__":
    unittest.main()
