// qp2_artgen: draws the sample game's pictures into a data folder.
//
//   qp2_artgen DATA_FOLDER [--data SOURCE] [--list FILE] [--threads N]
//       draw everything into DATA_FOLDER; with --data, also the pictures that follow from the game's data
//       in SOURCE (the campaign's carved clusters); --list writes the names made
//   qp2_artgen --sheet OUT.png FOLDER...                   a contact sheet of frame folders, for looking
//
// Only the generated files are written; nothing else in the data folder is touched.
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "campaign.h"
#include "jobs.h"
#include "output.h"
#include "sheet.h"

namespace {

int Usage() {
    std::cerr << "usage: qp2_artgen DATA_FOLDER [--data SOURCE] [--list FILE] [--threads N]\n"
                 "       qp2_artgen --sheet OUT.png FOLDER...\n";
    return 2;
}

int Generate(const std::filesystem::path& root, const std::filesystem::path& source, const std::string& listFile,
             unsigned threads) {
    std::vector<artgen::Job> jobs;
    artgen::AddCritterJobs(jobs);
    artgen::AddObjectJobs(jobs);
    artgen::AddPropJobs(jobs);
    artgen::AddEnvironmentJobs(jobs);
    artgen::AddInterfaceJobs(jobs);
    artgen::AddMenuBackgroundJobs(jobs);
    artgen::AddSoundJobs(jobs);
    artgen::AddVideoJobs(jobs);
    artgen::AddGalleryPictureJobs(jobs);
    if (!source.empty())
        artgen::AddSpeechJobs(jobs, source.string());
    artgen::AddCampaignJobs(jobs, source);

    artgen::Output out(root);
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    auto worker = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            try {
                jobs[i].run(out);
            } catch (const std::exception& e) {
                std::cerr << "qp2_artgen: " << jobs[i].name << ": " << e.what() << "\n";
                failed = true;
            }
        }
    };
    {
        std::vector<std::jthread> pool;
        for (unsigned t = 0; t < std::max(1u, threads); ++t)
            pool.emplace_back(worker);
    }
    std::vector<std::string> written = out.Written();
    if (!listFile.empty()) {
        std::ofstream list(listFile, std::ios::trunc);
        for (const std::string& name : written)
            list << name << "\n";
    }
    if (failed || out.Failures() > 0)
        return 1;
    std::cout << "qp2_artgen: " << written.size() << " files in " << root.string() << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
        return Usage();
    if (args[0] == "--sheet") {
        if (args.size() < 3)
            return Usage();
        std::vector<std::string> folders(args.begin() + 2, args.end());
        return artgen::WriteContactSheet(args[1], folders) ? 0 : 1;
    }
    std::string listFile;
    unsigned threads = 3;
    std::filesystem::path root, source;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--data" && i + 1 < args.size())
            source = args[++i];
        else if (args[i] == "--list" && i + 1 < args.size())
            listFile = args[++i];
        else if (args[i] == "--threads" && i + 1 < args.size())
            threads = static_cast<unsigned>(std::atoi(args[++i].c_str()));
        else if (root.empty() && args[i].rfind("--", 0) != 0)
            root = args[i];
        else
            return Usage();
    }
    if (root.empty())
        return Usage();
    return Generate(root, source, listFile, threads);
}
