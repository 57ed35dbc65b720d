#!/usr/bin/env python3
"""The page's scripts and style sheet lose their comment-only lines and their lines'
indentation, and nothing else: what looks like a comment inside a string, a template or a
regular expression stays, and so does a comment that shares a line with code, and a blank
inside a template. The module's text, seven bits to a character, reads back bit for bit and
holds none of the characters the HTML parser would change or end the element at."""

import pathlib
import random
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(sys.argv[1]) / "web"))
import inline_page  # noqa: E402

# (what the case shows, a script's text or a style sheet's, the text, what is left of it)
CASES = [
    ("a comment line goes", True, "a();\n// note\nb();\n", "a();\nb();\n"),
    ("an indented one too", True, "if (x) {\n  // note\n  b();\n}\n", "if (x) {\n  b();\n}\n"),
    ("a comment after code stays", True, "a(); // note\n", "a(); // note\n"),
    ("a blank line stays", True, "a();\n\nb();\n", "a();\n\nb();\n"),
    ("a block comment on lines of its own goes", True, "a();\n/* one\n   two */\nb();\n",
     "a();\nb();\n"),
    ("a block comment begun after code stays whole", True, "a(); /* one\n   two */\nb();\n",
     "a(); /* one\n   two */\nb();\n"),
    ("a block comment with code after its end stays whole", True, "/* one\n   two */ b();\n",
     "/* one\n   two */ b();\n"),
    ("a template's line that looks like a comment stays", True,
     "const t = `\n// not a comment\n`;\n// note\n", "const t = `\n// not a comment\n`;\n"),
    ("braces inside ${...} do not end it", True,
     "const t = `${ {a: `}`}.a }\n// kept\n`;\n// note\n",
     "const t = `${ {a: `}`}.a }\n// kept\n`;\n"),
    ("a string's /* opens no comment", True, 'const s = "/*";\n// note\nconst e = "*/";\n',
     'const s = "/*";\nconst e = "*/";\n'),
    ("nor a regular expression's", True, "const r = /[/*]/g;\n// note\nconst e = '*/';\n",
     "const r = /[/*]/g;\nconst e = '*/';\n"),
    ("a slash in a class does not end the expression", True, 'const r = /[/"]/;\n// note\n',
     'const r = /[/"]/;\n'),
    ("a regular expression after return", True, 'return /"/.test(s);\n// note\n',
     'return /"/.test(s);\n'),
    ("a slash after a value divides", True, "const q = a / 2;\n// note\nconst r = (b) / 3;\n",
     "const q = a / 2;\nconst r = (b) / 3;\n"),
    ("a style sheet's comment lines go", False, "a { color: red; }\n/* one\n   two */\nb {}\n",
     "a { color: red; }\nb {}\n"),
    ("a style sheet knows no // comment", False, "b { background: url(http://x/y.png); }\n",
     "b { background: url(http://x/y.png); }\n"),
    ("nor a /* inside its strings", False, 'a { content: "/*"; }\n/* note */\nb {}\n',
     'a { content: "/*"; }\nb {}\n'),
]

UNREADABLE = [
    ("a template not closed", "const t = `abc\n"),
    ("a ${...} not closed", "const t = `${ a\n"),
    ("a string not closed on its line", 'const s = "abc\n";\n'),
    ("a comment not closed", "a();\n/* note\n"),
    ("a regular expression not closed on its line", "const r = /abc\n/;\n"),
]


# (what the case shows, a script's text or a style sheet's, the text, what is left of it)
INDENTED = [
    ("indentation goes", True, "if (x) {\n  a();\n\tb();\n}\n", "if (x) {\na();\nb();\n}\n"),
    ("a template's lines keep theirs", True, "const t = `\n  kept\n`;\n  a();\n",
     "const t = `\n  kept\n`;\na();\n"),
    ("and a block comment's", True, "a(); /* one\n   two */\n", "a(); /* one\n   two */\n"),
    ("a style sheet's goes too", False, "a {\n  color: red;\n}\n", "a {\ncolor: red;\n}\n"),
]


class WithoutIndentation(unittest.TestCase):
    def test_cases(self):
        for said, javascript, text, left in INDENTED:
            with self.subTest(said):
                self.assertEqual(inline_page.without_indentation(text, javascript), left)


def bits_of(data: bytes) -> str:
    return "".join(format(byte, "08b") for byte in data)


class SevenBitText(unittest.TestCase):
    """Read back here from the text's own definition, the groups of seven bits that its
    characters stand for, rather than by the page's decoder (which the browser's tests run on
    the real module)."""

    def read_back(self, text: str, length: int) -> bytes:
        bits = []
        for character in text:
            code = ord(character)
            if code < 0x80:
                bits.append(format(code, "07b"))
            else:
                self.assertLess(code - 0x100, 128 * len(inline_page.KEPT_OUT))
                bits.append(format(inline_page.KEPT_OUT[(code - 0x100) >> 7], "07b"))
                bits.append(format(code & 0x7F, "07b"))
        joined = "".join(bits)
        self.assertGreaterEqual(len(joined), 8 * length)
        self.assertLess(len(joined), 8 * length + 14)
        return bytes(int(joined[i : i + 8], 2) for i in range(0, 8 * length, 8))

    def test_round_trip(self):
        generator = random.Random(7)
        cases = [b"", b"\0", b"\0" * 9, b"\x1a", bytes(range(256)), b"<" * 7, b"\r\n" * 5]
        cases += [bytes(generator.randrange(256) for _ in range(n)) for n in range(1, 60)]
        # Every group each of the three kept out, and last: bits 0000000, 0001101, 0111100.
        cases += [b"\x1a", b"\x78", b"\xff\x00", b"\x00\x00\x1a"]
        for data in cases:
            with self.subTest(data=data[:16]):
                text = inline_page.seven_bit_text(data)
                self.assertEqual(self.read_back(text, len(data)), data)
                self.assertFalse(set(text) & {"\0", "\r", "<"})
                self.assertTrue(all(ord(c) < 0x800 for c in text))  # two bytes in UTF-8 at most
                self.assertLessEqual(len(text.encode("utf-8")), (8 * len(data) + 6) // 7 + 1)


class WithoutCommentLines(unittest.TestCase):
    def test_cases(self):
        for said, javascript, text, left in CASES:
            with self.subTest(said):
                self.assertEqual(inline_page.without_comment_lines(text, javascript), left)

    def test_unreadable_text_is_refused(self):
        for said, text in UNREADABLE:
            with self.subTest(said), self.assertRaises(inline_page.Unreadable):
                inline_page.without_comment_lines(text, javascript=True)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
