/*
 * Turns the command line into one action and its exit code. Bad options give 2; help, a sheet to
 * write, a headless run and a windowed run are tried in that order, and the first that applies
 * ends the program.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Runs.h"
#include "content/fighter/AnimationSheet.h"
#include "engine/res/Resources.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = rt::ParseOptions(args, error);
    if (!options) {
        std::cerr << "railtop: " << error << "\n\n" << rt::UsageText();
        return 2;
    }
    if (options->help) {
        std::cout << rt::UsageText();
        return 0;
    }
    // Set first, because the sheets below are given DefaultAssetRoot().
    if (!options->assets.empty()) rt::SetAssetRoot(options->assets);
    if (!options->animationSheet.empty())
        return rt::WriteAnimationSheet(options->animationSheet, rt::DefaultAssetRoot()) ? 0 : 1;
    if (!options->itemSheet.empty())
        return rt::WriteItemSheet(options->itemSheet, rt::DefaultAssetRoot()) ? 0 : 1;
    if (options->headless) return rt::RunHeadless(*options);
    return rt::RunWindow(*options);
}
