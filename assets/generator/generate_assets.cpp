// Writes the program's built-in pictures into a folder (the current one by default):
//   built_in_picture.bmp  the picture the small picture box starts with;
//   tessvane.ico          the program icon: 16 × 16, 32 × 32 and 48 × 48 images of 16 colours;
//   tessvane_16.png, tessvane_32.png, tessvane_48.png
//                         the same three images for the desktop's icon theme;
//   tessvane_256.png      the icon's design drawn at 256 × 256 with smooth edges, for launchers
//                         and software centres that show it large.
// The pictures are drawn from shapes sampled many times per pixel, so the output is the same
// on every run and every machine; the files are committed and this program only runs by hand.

#include "assets/generator/built_in_picture.h"
#include "assets/generator/ico_file.h"
#include "assets/generator/icon_design.h"
#include "assets/generator/icon_images.h"
#include "assets/generator/png_file.h"

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

using tessvane::assets::generator::Bytes;

[[nodiscard]] bool writeFile(const std::string& path, const std::optional<Bytes>& bytes) {
    if (!bytes) {
        std::cerr << "generate_assets: cannot make " << path << '\n';
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    const bool written = file != nullptr && std::fwrite(bytes->data(), 1, bytes->size(), file) == bytes->size();
    const bool closed = file != nullptr && std::fclose(file) == 0;
    if (!written || !closed) {
        std::cerr << "generate_assets: cannot write " << path << '\n';
        return false;
    }
    std::cout << path << ": " << bytes->size() << " bytes\n";
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    namespace generator = tessvane::assets::generator;
    if (argc > 2) {
        std::cerr << "usage: generate_assets [output-folder]\n";
        return 2;
    }
    const std::string folder = argc == 2 ? std::string(argv[1]) + "/" : std::string();

    bool allWritten = writeFile(folder + "built_in_picture.bmp", generator::makeBuiltInPicture());

    std::vector<generator::IconImage> iconImages;
    for (const int size : {16, 32, 48}) {
        iconImages.push_back(generator::paintPaletteIcon(generator::IconDesign(size)));
    }
    allWritten = writeFile(folder + "tessvane.ico", generator::makeIcoFile(iconImages)) && allWritten;
    for (const generator::IconImage& image : iconImages) {
        const std::string name = "tessvane_" + std::to_string(image.size) + ".png";
        allWritten = writeFile(folder + name, generator::makePngFile(generator::toRgba(image))) && allWritten;
    }
    const generator::RgbaImage large = generator::paintSmoothIcon(generator::IconDesign(256));
    allWritten = writeFile(folder + "tessvane_256.png", generator::makePngFile(large)) && allWritten;
    return allWritten ? 0 : 1;
}
