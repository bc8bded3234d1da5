"""Prints the ratio table of a bench_portfolio JSON result file against the targets."""
import json
import sys


def load(path):
    times, counters = {}, {}
    with open(path, encoding="utf-8") as f:
        text = f.read()
    # A program whose benchmarks the filter left out writes an empty file.
    if not text.strip():
        return times, counters
    data = json.loads(text)
    for b in data["benchmarks"]:
        name = b["run_name"].split("/")
        key = "/".join(name[:2])  # e.g. "Load/large"
        # Repeated benchmarks report their median; single ones their one run.
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        if b.get("error_occurred"):
            times[key] = None
            continue
        unit = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
        times[key] = b["real_time"] * unit
        counters[key] = b
    return times, counters


def main():
    times, counters = load(sys.argv[1])
    # Further result files (the backup benchmark) add their rows.
    for extra in sys.argv[2:]:
        more_times, more_counters = load(extra)
        times.update(more_times)
        counters.update(more_counters)
    rows = []

    def ratio(label, size, product, baseline, limit, strict=False):
        p, q = times.get(f"{product}/{size}"), times.get(f"{baseline}/{size}")
        if p is None or q is None or q == 0:
            rows.append((label, size, "-", "-", "-", target(limit, strict), "NOT RUN"))
            return
        r = p / q
        ok = limit is not None and (r < limit if strict else r <= limit)
        verdict = "-" if limit is None else ("PASS" if ok else "FAIL")
        rows.append((label, size, f"{p:.1f} ms", f"{q:.1f} ms ({baseline})", f"{r:.2f}",
                     target(limit, strict), verdict))

    def target(limit, strict):
        if limit is None:
            return "-"
        return f"{'<' if strict else '<='} {limit:g}x"

    def in_turns(label, size, name, baseline, limit):
        """A ratio measured in turns (product and baseline alternating) where present."""
        b = counters.get(f"{name}/{size}")
        if not b or b.get("error_occurred") or "ratio" not in b:
            return False
        r = b["ratio"]
        ok = r <= limit if limit is not None else True
        rows.append((label + " (in turns)", size, f"{b['product_ms']:.1f} ms",
                     f"{b['baseline_ms']:.1f} ms ({baseline})", f"{r:.2f}", target(limit, False),
                     "-" if limit is None else ("PASS" if ok else "FAIL")))
        return True

    for size in ("large", "typical"):
        # Where the ratio was measured in turns, that figure is judged and the one from
        # the benchmarks run one after the other is shown beside it.
        load_limit = 1.5 if size == "large" else None
        save_limit = 1.5 if size == "large" else None
        load_turns = in_turns("Load into the model", size, "LoadInTurns", "BareLoadWalk", load_limit)
        save_turns = in_turns("Full save", size, "SaveInTurns", "BareSafeSave", save_limit)
        ratio("Load into the model", size, "Load", "BareLoadWalk", None if load_turns else load_limit)
        ratio("proplens-cli figures", size, "CliFigures", "XmllintNoout", 1.0 if size == "large" else None,
              strict=True)
        ratio("Full save", size, "FullSave", "BareSafeSave", None if save_turns else save_limit)
        # The full save also keeps the previous file as ".bak"; the same save by a bare
        # program that keeps one shows what the copy itself costs.
        ratio("Full save (bare keeps .bak too)", size, "FullSave", "BareSafeSaveKeepingBackup", None)
        peak = counters.get(f"PeakMemory/{size}")
        if peak:
            r = peak["peak_bytes"] / peak["file_bytes"]
            bare = peak["bare_peak_bytes"] / peak["file_bytes"]
            limit = 2.5 if size == "large" else 4.0
            rows.append(("Peak memory / file size", size, f"{peak['peak_bytes'] / 1e6:.1f} MB",
                         f"{peak['file_bytes'] / 1e6:.1f} MB file (bare pugixml {bare:.2f}x)", f"{r:.2f}",
                         target(limit, False), "-" if limit is None else ("PASS" if r <= limit else "FAIL")))
        fig = times.get(f"Figures/{size}")
        if fig is not None:
            rows.append(("All figures, every year", size, f"{fig:.1f} ms", "-", "-", "-", "-"))
    # The property workspace: one budget edit until every visible figure follows (the
    # median of single edits, at most one frame; the Home tab, out of sight, catches up
    # when it shows, timed by HomeShow), a change of the display period until every grid follows (at most
    # 100 ms on the large file), and the start-up to the shown main window.
    def absolute(label, name, limits):
        for size in ("large", "typical", "thousand"):
            b = counters.get(f"{name}/{size}")
            if b and not b.get("error_occurred") and "median_ms" in b:
                limit = limits.get(size)
                ms = b["median_ms"]
                rows.append((label, size, f"{ms:.2f} ms", f"absolute (slowest {b['max_ms']:.1f} ms)", "-",
                             "-" if limit is None else f"<= {limit:g} ms",
                             "-" if limit is None else ("PASS" if ms <= limit else "FAIL")))
            elif f"{name}/{size}" in times:
                rows.append((label, size, "-", "-", "-", "-", "NOT RUN"))

    absolute("Budget edit to every visible figure (median)", "BudgetEdit", {"large": 16.0, "thousand": 16.0})
    absolute("Switch of property on the Budget page (median)", "PropertySwitch", {"thousand": 50.0})
    absolute("Home tab's cards and master summary shown (median)", "HomeShow", {"thousand": 100.0})
    absolute("Display period to every grid (median)", "DisplayPeriod", {"large": 100.0})
    in_turns("Start-up to main window", "large", "StartupInTurns", "proplens-cli figures", 2.0)
    in_turns("Start-up to main window", "typical", "StartupInTurns", "bare Qt window", 2.5)
    in_turns("Start-up to main window", "thousand", "StartupInTurns", "proplens-cli figures", 2.0)
    in_turns("Portfolio summary report to PDF", "large", "SummaryPdfInTurns", "proplens-cli figures", 3.0)
    in_turns("Backup (200 MB of files)", "large", "BackupInTurns", "gcab -c -z", 1.2)
    in_turns("Restore (200 MB of files)", "large", "RestoreInTurns", "cabextract", 1.2)
    in_turns("Statement import (20,000-line CSV)", "large", "StatementImportInTurns", "plain CSV split", 2.0)
    in_turns("Statement import (20,000-line CSV)", "typical", "StatementImportInTurns", "plain CSV split", None)
    load_typical = times.get("Load/typical")
    if load_typical is not None:
        rows.append(("Load into the model", "typical", f"{load_typical:.1f} ms", "absolute", "-", "< 20 ms",
                     "PASS" if load_typical < 20 else "FAIL"))

    header = ("Measure", "File", "Program", "Baseline (same run)", "Ratio", "Target", "Result")
    widths = [max(len(str(r[i])) for r in rows + [header]) for i in range(len(header))]
    line = "  ".join("{:<%d}" % w for w in widths)
    print(line.format(*header))
    print(line.format(*("-" * w for w in widths)))
    for row in rows:
        print(line.format(*row))
    failed = sum(1 for r in rows if r[6] == "FAIL")
    print(f"\n{failed} target(s) missed" if failed else "\nEvery target met")


if __name__ == "__main__":
    main()
