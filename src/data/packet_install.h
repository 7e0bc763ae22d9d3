// Installing the tree of mounted packets on the disk: what a packet holds goes in whole or not at all.
#pragma once

#include <ostream>

class CPacketDir;

// Writes every file of the tree (its names already checked) to the disk, whole or not at all. The files
// go in by folders: each folder of the tree that holds the files below it (for a mission's packet, the
// mission's folder) is put together beside its place, from the folder already there (its files under
// second names, keeping their times) with the packet's files written over it, and takes that place in
// one rename once all of them are complete. A folder already there stays whole until then, and keeps
// the files that the packet does not replace, so a patch adds to its base. Files of the working
// folder itself or of a top folder such as "Custom", which are never replaced whole, are read whole
// first and written one by one after the folders.
// False when a file cannot be read whole, or a folder cannot be put together or put in place: then
// nothing on the disk has changed, and nothing that was put together is left behind. A loose file
// that fails to be written after the folders went in leaves them in, and is a failure too.
bool InstallPacketTree(const CPacketDir& root, std::ostream& log);
