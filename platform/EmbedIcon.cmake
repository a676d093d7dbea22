# cmake -DINPUT=picture.png -DOUTPUT=file.cpp -P EmbedIcon.cmake
# Writes a C++ source that holds the bytes of INPUT as the window icon.
file(READ ${INPUT} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE ${OUTPUT}
  "// Made by the build from the generated icon; not to be edited.\n"
  "#include \"platform/WindowIcon.h\"\n\n"
  "namespace corvane {\n\n"
  "const unsigned char WindowIconPng[] = {\n${bytes}\n};\n"
  "const std::size_t WindowIconPngSize = sizeof(WindowIconPng);\n\n"
  "} // namespace corvane\n")
