#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

namespace pl {

// Parses the XML file at path into doc with pugixml's default options, leaving out of
// the text the parser keeps every run of whitespace that lies between the end of one
// piece of markup and the start of the next: the indentation and line breaks of the
// layout. The parser drops such whitespace-only text anyway, so the document is the
// same as load_file gives, while the memory it holds shrinks by the layout (half of
// an indented portfolio file).
//
// Returns false, with doc in an unspecified state, whenever this reading cannot stand
// in for load_file: the file cannot be opened or read, is empty, grows while being
// read, is not in an ASCII-compatible encoding, declares an encoding other than
// UTF-8, holds a byte that is not UTF-8 or a character reference to no valid
// character (see findInvalidText), holds markup other than elements,
// comments, CDATA sections and processing instructions (a document type), or does
// not parse. The caller then loads the file as it is, which gives the genuine
// result and error position for it.
//
// With held given, every child element of the root that has content and is not
// named in held->KeepWhole is left in the document as a childless element with its
// attributes, and its whole text (start tag to end tag) goes to held instead, where
// it can be parsed on its own into exactly the element the whole document would
// hold (each one is parsed once here to make sure). A document with more than one
// top-level element, or markup the filter does not read throughout, is not loaded
// this way.
//
// depth receives how deeply the elements are nested (the root alone is 1), counted up
// to depthLimit + 1 at most.
struct THeldElements {
    struct TFree {
        void operator()(char* text) const { std::free(text); }
    };
    // Root children of these names are read into the document whole.
    std::vector<std::string> KeepWhole;
    // The held elements' text, one after another.
    std::unique_ptr<char, TFree> Text;
    size_t Length = 0;
    // Each held element: the childless element in the document and the offset and
    // length of its text.
    std::vector<std::pair<pugi::xml_node_struct*, std::pair<size_t, size_t>>> Elements;
};

bool loadWithoutLayout(
    pugi::xml_document& doc, const std::string& path, int depthLimit, int& depth, THeldElements* held = nullptr);

// How deeply the elements of doc are nested (the root alone is 1), walked without
// recursion; the walk stops once it passes limit, giving limit + 1.
int elementDepth(const pugi::xml_document& doc, int limit);

} // namespace pl
