# Sourced by the scripts that build from Debian's sources. debian_source PACKAGE VERSION DIR
# fetches the source package of that version with `apt-get source` through an apt
# configuration of its own (one deb-src entry, its lists under DIR; the system's sources are
# not touched) and unpacks its orig tarball in DIR, without Debian's patches. Prints the folder
# of the unpacked sources.
debian_source() {
    local package=$1 version=$2 dir=$3 upstream apt_dir suite tree
    upstream=${version#*:}
    upstream=${upstream%-*}
    apt_dir=$dir/apt
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$dir/download"
    suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
    echo "deb-src http://deb.debian.org/debian $suite main" >"$apt_dir/sources.list"
    local options=(
        -o "Dir::Etc::SourceList=$apt_dir/sources.list"
        -o Dir::Etc::SourceParts=/dev/null
        -o "Dir::State::Lists=$apt_dir/lists"
        -o "Dir::Cache=$apt_dir/cache"
        -o Debug::NoLocking=1
        -o APT::Sandbox::User=root
    )
    apt-get "${options[@]}" -q update >&2 || return 1
    (cd "$dir/download" && apt-get "${options[@]}" -q source --download-only "$package=$version" >&2) ||
        return 1
    tree=$dir/unpacked
    rm -rf "$tree" && mkdir -p "$tree"
    tar -xf "$dir/download/${package}_$upstream".orig.tar.* -C "$tree" || return 1
    find "$tree" -mindepth 1 -maxdepth 1 -type d | head -n 1
}
