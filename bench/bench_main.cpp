// Runs every benchmark, then prints for each pair "NAME" / "NAME_reference" the ratio of their
// times: how far a piece of the programs stands from the plain copy it is measured against.
#include <allegro.h>
#include <benchmark/benchmark.h>
#include <cerrno>
#include <cstdio>
#include <map>
#include <string>

class Releveur : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> temps;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs)
            temps[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

int main(int argc, char **argv)
{
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        return 1;
    set_color_depth(16);

    benchmark::Initialize(&argc, argv);
    Releveur releveur;
    benchmark::RunSpecifiedBenchmarks(&releveur);

    const std::string suffixe = "_reference";
    for (const auto &[nom, t] : releveur.temps) {
        auto ref = releveur.temps.find(nom + suffixe);
        if (ref != releveur.temps.end())
            printf("ratio %-28s %6.2f x %s\n", nom.c_str(), t / ref->second, ref->first.c_str());
    }
    benchmark::Shutdown();
    return 0;
}
