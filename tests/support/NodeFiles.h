#pragma once

#include <QString>

#include <array>

// Names under which no ordinary file lies, for the tests of what writers and readers refuse.
namespace testsupport {

enum class Node { CharacterDevice, Fifo, Folder };

inline constexpr std::array kNodes{Node::CharacterDevice, Node::Fifo, Node::Folder};

const char* nodeName(Node node);
// Makes the node at the path: a character device like /dev/null (only root may), a FIFO or an
// empty folder. Empty on success, else why it could not.
QString makeNode(Node node, const QString& path);
// True while the path is still that node as it was made: the same device, an empty FIFO, an
// empty folder.
bool nodeUnchanged(Node node, const QString& path);

}  // namespace testsupport
