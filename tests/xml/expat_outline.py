# Prints, for every .xml file of a folder, the element names in document order with their
# nesting depth as an established parser (expat) reads them: "file<TAB>depth<TAB>name-hex",
# or "file<TAB>ERROR" when expat rejects the file. Names are given as the program holds
# them after loading a UTF-8 file: characters up to U+00FF as one byte, others as '?'.
# Entity references are not expanded: the document text holds them as written, so the
# elements of an entity's replacement text are no elements of the text.
import os
import sys
import xml.parsers.expat

folder = sys.argv[1]
for name in sorted(os.listdir(folder)):
    if not name.endswith(".xml"):
        continue
    lines = []
    depth = [0]

    def start(tag, attributes):
        single = "".join(c if ord(c) < 256 else "?" for c in tag).encode("latin-1")
        lines.append(f"{name}\t{depth[0]}\t{single.hex()}")
        depth[0] += 1

    def end(tag):
        depth[0] -= 1

    parser = xml.parsers.expat.ParserCreate()
    parser.StartElementHandler = start
    parser.EndElementHandler = end
    parser.DefaultHandler = lambda data: None  # also keeps internal entities unexpanded
    try:
        with open(os.path.join(folder, name), "rb") as f:
            parser.ParseFile(f)
    except xml.parsers.expat.ExpatError:
        lines = [f"{name}\tERROR"]
    print("\n".join(lines))
