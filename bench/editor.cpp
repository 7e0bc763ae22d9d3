// The editor's edit-and-refresh and its undo copy on a large room (32 x 24 cells, 60 objects),
// through the exported functions as a host calls them. Aim: each under 16 ms, one frame.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

class CHostedEditor {
public:
    CHostedEditor() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("ALSOFT_DRIVERS", "null", 0);
        const std::filesystem::path build = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path();
        library = Open(build / "libquelpin2.so", RTLD_NOW | RTLD_LOCAL);
        std::filesystem::current_path(build / "game");
        handle = Fn<void* (*)()>("CSharp_new_CEditorInterface")();
        Call<void>("CreateApp", 0, 1);
        Call<void>("CreateRoom", 32, 24, 30, 30);
        // Sixty items on a regular pattern inside the frame.
        for (int i = 0; i < kObjects; ++i)
            Call<int32_t>("CreateNewItemAtCoords", 2 + (i % 10) * 3, 2 + (i / 10) * 3, 1);
    }
    ~CHostedEditor() {
        Call<void>("CloseApp");
        Fn<void (*)(void*)>("CSharp_delete_CEditorInterface")(handle);
    }

    template <typename R, typename... A>
    R Call(const std::string& name, A... args) {
        return Fn<R (*)(void*, A...)>("CSharp_CEditorInterface_" + name)(handle, args...);
    }

    static constexpr int kObjects = 60;

private:
    static void* Open(const std::filesystem::path& path, int flags) {
        void* h = dlopen(path.c_str(), flags);
        if (!h)
            throw std::runtime_error(dlerror());
        return h;
    }
    template <typename F>
    F Fn(const std::string& name) {
        return reinterpret_cast<F>(dlsym(library, name.c_str()));
    }

    void* library = nullptr;
    void* handle = nullptr;
};

CHostedEditor& Editor() {
    static CHostedEditor editor;
    return editor;
}

// A move of one object, with the beam update and the drawn frame that end it.
void BM_MoveObjectWithRefresh(benchmark::State& state) {
    CHostedEditor& editor = Editor();
    constexpr int32_t kMoved = 1;  // the first item, after the frame
    int32_t step = 1;
    for (auto _ : state) {
        editor.Call<void>("MoveObject", kMoved, step, 0);
        step = -step;
    }
}
BENCHMARK(BM_MoveObjectWithRefresh)->Unit(benchmark::kMillisecond);

void BM_CreateUndo(benchmark::State& state) {
    CHostedEditor& editor = Editor();
    for (auto _ : state)
        editor.Call<void>("CreateUndo");
}
BENCHMARK(BM_CreateUndo)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
