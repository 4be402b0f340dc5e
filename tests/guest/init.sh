#!/bin/bash
# The guest's first process: mounts the work disk (vdb) and the prefix disk
# (vdc), runs the job that run.sh put on the work disk, records its status
# there and powers the machine off.
export PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root
mount -t proc proc /proc
mount -t sysfs sysfs /sys
mount -t devtmpfs devtmpfs /dev 2>/dev/null
mkdir -p /dev/pts /dev/shm
mount -t devpts devpts /dev/pts
mount -t tmpfs tmpfs /dev/shm
mount -t tmpfs tmpfs /run
mount -t tmpfs tmpfs /tmp
hostname korvel-guest
ip link set lo up 2>/dev/null || true
status=1
if mount /dev/vdb /mnt/work && mount /dev/vdc /mnt/prefixes; then
  bash /mnt/work/korvel-job.sh </dev/null
  status=$?
fi
echo "$status" >/mnt/work/korvel-status
sync
umount /mnt/prefixes /mnt/work 2>/dev/null
sync
echo o >/proc/sysrq-trigger
sleep 60
