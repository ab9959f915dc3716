#!/usr/bin/python3
"""What `apt-get install ./quelmora_*.deb` downloads and installs on a Debian
desktop that has no Qt.

    bench/install_size.py TASK DEB...      (TASK: task-xfce-desktop, task-gnome-desktop)

The desktop is made up, not installed: a dpkg status that lists every
package of priority required or important, and TASK with the packages it
depends on and recommends, as a fresh installation with that desktop has
them. Each DEB is then installed against that status in simulation, and the
sizes of the packages apt would fetch and unpack are added up from the
archive's own records (Size and Installed-Size).
"""

import os
import re
import subprocess
import sys
import tempfile


def stanzas(text):
    for block in text.split("\n\n"):
        fields, last = {}, None
        for line in block.splitlines():
            if line[:1] in (" ", "\t") and last:
                fields[last] += "\n" + line
            elif ":" in line:
                last, value = line.split(":", 1)
                fields[last] = value.strip()
        if "Package" in fields:
            yield fields, block


def archive():
    """Every package apt knows, by (name, version), with its record."""
    known = {}
    text = subprocess.run(["apt-cache", "dumpavail"], check=True, capture_output=True,
                          text=True).stdout
    for fields, block in stanzas(text):
        known[(fields["Package"], fields["Version"])] = (fields, block)
    return known


def simulate(status, *packages):
    out = subprocess.run(
        ["apt-get", "-s", "-q", "-o", f"Dir::State::status={status}",
         "-o", "APT::Install-Recommends=true", "install", *packages],
        check=True, capture_output=True, text=True).stdout
    return re.findall(r"^Inst (\S+) \((\S+)", out, re.M)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    task, debs = sys.argv[1], [os.path.abspath(d) for d in sys.argv[2:]]
    known = archive()
    base = sorted({f["Package"] for f, _ in known.values()
                   if f.get("Priority") in ("required", "important")
                   and f.get("Architecture") in ("amd64", "all")})

    with tempfile.TemporaryDirectory() as work:
        empty = os.path.join(work, "empty")
        open(empty, "w").close()
        desktop = simulate(empty, *base, task)
        status = os.path.join(work, "status")
        with open(status, "w") as f:
            for name, version in desktop:
                f.write(known[(name, version)][1].strip() + "\nStatus: install ok installed\n\n")
        qt = sorted(n for n, _ in desktop if n.startswith(("libqt5", "libqt6", "qt6-")))
        print(f"{task}: {len(desktop)} packages; Qt among them: {', '.join(qt) or 'none'}")

        for deb in debs:
            added = [(n, v) for n, v in simulate(status, deb) if n != "quelmora"]
            download = sum(int(known[p][0]["Size"]) for p in added)
            installed = sum(int(known[p][0].get("Installed-Size", 0)) for p in added) * 1024
            deb_size = os.path.getsize(deb)
            deb_installed = int(subprocess.run(["dpkg-deb", "-f", deb, "Installed-Size"], check=True,
                                               capture_output=True, text=True).stdout) * 1024
            fonts = sum(int(known[p][0].get("Installed-Size", 0)) for p in added
                        if p[0].startswith("fonts-")) * 1024
            print(f"{os.path.basename(deb)} ({deb_size / 1024:.0f} KiB): {len(added)} more packages; "
                  f"download {(download + deb_size) / 1e6:.1f} MB, "
                  f"installed {(installed + deb_installed) / 1e6:.1f} MB "
                  f"(fonts {fonts / 1e6:.1f} MB)")


if __name__ == "__main__":
    main()
