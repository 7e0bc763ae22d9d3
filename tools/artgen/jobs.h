// The generator's work, cut into independent jobs that may run on several threads at once. Each job
// writes its own files and shares nothing with the others.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace artgen {

class Output;

struct Job {
    std::string name;
    std::function<void(Output&)> run;
};

void AddCritterJobs(std::vector<Job>& jobs);
void AddObjectJobs(std::vector<Job>& jobs);
void AddPropJobs(std::vector<Job>& jobs);
void AddEnvironmentJobs(std::vector<Job>& jobs);
void AddInterfaceJobs(std::vector<Job>& jobs);
void AddMenuBackgroundJobs(std::vector<Job>& jobs);
void AddSoundJobs(std::vector<Job>& jobs);
void AddGalleryPictureJobs(std::vector<Job>& jobs);
// What follows from the game's texts in SOURCE: the spoken dialogue lines.
void AddSpeechJobs(std::vector<Job>& jobs, const std::string& source);
void AddVideoJobs(std::vector<Job>& jobs);

}  // namespace artgen
