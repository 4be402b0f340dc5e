#!/bin/bash
# Builds the guest image: a Debian 12 amd64 system whose kernel runs 32-bit
# programs, with 32-bit Wine by multiarch and what the test harness calls.
#   image.sh DIR      makes DIR/root.img, DIR/vmlinuz, DIR/initrd.img
# The cache key is the hash of this file and init.sh (run.sh), so a change of
# either makes a new image.
set -euo pipefail
out=$1
here=$(cd "$(dirname "$0")" && pwd)
mirror=$(sed -n 's/^URIs: *\(http[^ ]*debian\)$/\1/p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1)
mirror=${mirror:-http://deb.debian.org/debian}
packages=(wine wine32:i386 wine64 xvfb xauth cmake imagemagick fonts-wqy-microhei
          python3 python3-fonttools procps e2fsprogs)

for p in debootstrap e2fsprogs; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$p" >/dev/null
done

work=$(mktemp -d "$out.build.XXXX")
root=$work/root
cleanup() {
  for m in dev/pts dev proc sys; do umount "$root/$m" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

debootstrap --variant=minbase --include=linux-image-amd64,initramfs-tools,kmod,udev \
  bookworm "$root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
  { tail -20 "$work/debootstrap.log" >&2; exit 1; }
mount -t proc proc "$root/proc"
mount -t sysfs sys "$root/sys"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
echo "deb $mirror bookworm main" >"$root/etc/apt/sources.list"
chroot "$root" dpkg --add-architecture i386
chroot "$root" apt-get update -qq
chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${packages[@]}" \
  >"$work/apt.log" 2>&1 || { tail -20 "$work/apt.log" >&2; exit 1; }
chroot "$root" apt-get clean
install -m 755 "$here/init.sh" "$root/sbin/korvel-init"
echo korvel-guest >"$root/etc/hostname"
mkdir -p "$root/mnt/work" "$root/mnt/prefixes"
cp -L "$root/vmlinuz" "$work/vmlinuz"
cp -L "$root/initrd.img" "$work/initrd.img"
for m in dev/pts dev proc sys; do umount "$root/$m"; done
rm -f "$work/root.img"
mkfs.ext4 -q -L korvel-root -d "$root" "$work/root.img" 8G
mv "$work/vmlinuz" "$work/initrd.img" "$out/"
mv "$work/root.img" "$out/root.img"
