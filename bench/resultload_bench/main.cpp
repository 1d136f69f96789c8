// Times the search tree's reading of a result file of 1,000 albums with 10 videos each:
// the first reading (parse and insert everything) and a repeated reading (parse, nothing
// new), each against parsing the file alone, since every 2-second tick parses it whole.
#include "nav/navtree.h"
#include "nav/resultfile.h"
#include "nav/resultloader.h"
#include "resultfiletext.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

// A tree that only hands out handles, so the figures are the loader's own.
class CountingTree : public INavTree {
public:
    TreeItemHandle InsertItem(TreeItemHandle, const std::string&) override { return ++m_nodes; }
    void ExpandItem(TreeItemHandle) override {}
    void DeleteAllItemsAndRecords() override {
        m_nodes = 0;
        m_records.Clear();
    }
    NavTreeModel& Records() override { return m_records; }
    TreeItemHandle Nodes() const { return m_nodes; }

private:
    TreeItemHandle m_nodes = 0;
    NavTreeModel m_records;
};

// Best of several runs, in milliseconds.
double BestMs(int runs, const std::function<void()>& work) {
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        auto start = std::chrono::steady_clock::now();
        work();
        std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

}  // namespace

int main() {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / "murvex-resultload-bench";
    fs::create_directories(dir);
    fs::path file = dir / "page1.xml";
    std::ofstream(file, std::ios::binary) << bench::ResultFileText(1000, 10);
    const std::string path = file.string();
    const int runs = 10;
    ReadResultFile(path);  // warm the file cache and the allocator before any figure

    double parse = BestMs(runs, [&] { ReadResultFile(path); });
    TreeItemHandle nodes = 0;
    double first = BestMs(runs, [&] {
        CountingTree tree;
        ResultLoader loader;
        loader.Load(*ReadResultFile(path), tree);
        nodes = tree.Nodes();
    });
    CountingTree tree;
    ResultLoader loader;
    loader.Load(*ReadResultFile(path), tree);
    double repeat = BestMs(runs, [&] { loader.Load(*ReadResultFile(path), tree); });

    std::printf("result file: 1000 albums x 10 videos, %ju bytes, %ju nodes\n",
                static_cast<std::uintmax_t>(fs::file_size(file)), static_cast<std::uintmax_t>(nodes));
    std::printf("parse only (reference): %8.2f ms\n", parse);
    std::printf("first reading:          %8.2f ms  ratio %.2f\n", first, first / parse);
    std::printf("repeated reading:       %8.2f ms  ratio %.2f (nodes still %ju)\n", repeat, repeat / parse,
                static_cast<std::uintmax_t>(tree.Nodes()));
    fs::remove_all(dir);
    return 0;
}
