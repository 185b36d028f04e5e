// The workbook file of a document: writer, reader and the commit of what was
// read.

#include "gui/workbook.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include <tinyxml.h>

#include "gui/gamedoc.h"
#include "gui/xmltext.h"
#include "libzelvon/file.h"

using namespace Zelvon;

namespace {

// The namespace of the root element; readers ignore it.
const char *const s_namespace = "urn:zelvon:workbook";

// Whether any profile of an analysis element is written with a decimal point
// or an exponent: such a list is read over double, any other exactly.
bool HoldsDecimals(const TiXmlElement *p_analysis) {
  for (const TiXmlElement *profile = p_analysis->FirstChildElement("profile"); profile != nullptr;
       profile = profile->NextSiblingElement()) {
    if (zlwXmlText(profile).find_first_of(".e") != std::string::npos) {
      return true;
    }
  }
  return false;
}

template <class T>
std::unique_ptr<zlwAnalysisOutput> ReadList(zlwGameDocument *p_doc, const TiXmlElement *p_analysis,
                                            const Game &p_game) {
  auto list = std::make_unique<zlwAnalysisProfileList<T>>(p_doc, false);
  list->Load(p_analysis, p_game);
  return list;
}

// A reason as a sentence: the library's descriptions have no full stop.
std::string Sentence(const std::string &p_text) {
  return (!p_text.empty() && p_text.back() != '.') ? p_text + "." : p_text;
}

//------------------------------------------------------------------------
// Files and texts
//------------------------------------------------------------------------

bool ReadFile(const wxString &p_filename, std::string &p_text, std::string &p_reason) {
  std::ifstream file(static_cast<const char *>(p_filename.fn_str()), std::ios::binary);
  if (!file) {
    p_reason = std::strerror(errno);
    return false;
  }
  std::ostringstream text;
  text << file.rdbuf();
  if (file.bad()) {
    p_reason = std::strerror(errno);
    return false;
  }
  p_text = text.str();
  return true;
}

} // namespace

//========================================================================
//                               Writing
//========================================================================

std::string zlwGameDocument::Snapshot() const {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  xml += "<zelvon:document xmlns:zelvon=\"";
  xml += s_namespace;
  xml += "\" version=\"0.1\">\n";
  xml += m_style.GetColorXML();
  xml += m_style.GetFontXML();
  const bool tree = m_game->IsTree();
  if (tree) {
    xml += m_style.GetLayoutXML();
    xml += m_style.GetLabelXML();
  }
  xml += "<numbers decimals=\"" + std::to_string(m_style.NumDecimals()) + "\"/>\n";
  xml += "<game>\n";
  std::ostringstream game;
  if (tree) {
    m_game->WriteEfgFile(game);
  } else {
    m_game->WriteNfgFile(game);
  }
  xml += tree ? "<efgfile>\n" : "<nfgfile>\n";
  zlwAppendXmlGameText(xml, game.str());
  xml += tree ? "</efgfile>\n" : "</nfgfile>\n";
  for (const auto &list : m_profiles) {
    std::ostringstream output;
    list->Save(output);
    xml += output.str();
  }
  xml += "</game>\n</zelvon:document>\n";
  return xml;
}

void zlwGameDocument::SaveDocument(std::ostream &p_file) const {
  const std::string xml = Snapshot();
  p_file.write(xml.data(), static_cast<std::streamsize>(xml.size()));
}

//========================================================================
//                               Reading
//========================================================================

namespace {

// The game of a game file's text; null when refused, with what is wrong and
// the offset where the reader stopped.
Game ReadGameText(const std::string &p_text, long p_maxCells, std::string &p_what,
                  size_t &p_offset) {
  std::istringstream stream(p_text);
  try {
    return ReadGame(stream, p_maxCells);
  } catch (const Exception &e) {
    // The reader leaves the stream just after the last token it read.
    const std::streamoff at = stream.rdbuf()->pubseekoff(0, std::ios::cur, std::ios::in);
    p_offset = (at < 0) ? p_text.size() : static_cast<size_t>(at);
    p_what = Sentence(e.GetDescription());
    return nullptr;
  }
}

} // namespace

Game zlwReadGameText(const std::string &p_text, long p_maxCells, std::string &p_reason) {
  std::string what;
  size_t offset = 0;
  Game game = ReadGameText(p_text, p_maxCells, what, offset);
  if (!game) {
    p_reason = zlwXmlPlace(p_text, offset) + what;
  }
  return game;
}

bool zlwGameDocument::ReadWorkbook(const std::string &p_text, zlwWorkbook &p_workbook) {
  std::string &reason = p_workbook.m_failure;
  try {
    TiXmlDocument xml;
    if (!zlwParseXml(p_text, xml, reason)) {
      return false;
    }
    // Without the document element, the top level serves as the root.
    const TiXmlNode *root = xml.FirstChildElement("zelvon:document");
    if (root == nullptr) {
      root = &xml;
    }
    const TiXmlElement *game = root->FirstChildElement("game");
    if (game == nullptr) {
      reason = "There is no game element.";
      return false;
    }
    const TiXmlElement *efg = game->FirstChildElement("efgfile");
    const TiXmlElement *nfg = game->FirstChildElement("nfgfile");
    if (efg == nullptr && nfg == nullptr) {
      reason = zlwXmlPlace(game) + "The game element holds no efgfile or nfgfile element.";
      return false;
    }
    // When both are present, the table game wins; both must read.
    for (const TiXmlElement *file : {efg, nfg}) {
      if (file != nullptr) {
        std::string what;
        size_t offset;
        p_workbook.m_game = ReadGameText(zlwXmlText(file), p_workbook.m_maxCells, what, offset);
        if (!p_workbook.m_game) {
          // The text reaches the reader as one line: its place is the element's.
          reason = zlwXmlPlace(file) + "The game text of " + file->ValueStr() + ": " + what;
          return false;
        }
      }
    }

    for (const TiXmlElement *analysis = game->FirstChildElement("analysis"); analysis != nullptr;
         analysis = analysis->NextSiblingElement()) {
      const char *type = analysis->Attribute("type");
      if (type == nullptr || std::strcmp(type, "list") != 0) {
        continue;
      }
      p_workbook.m_outputs.push_back(HoldsDecimals(analysis)
                                         ? ReadList<double>(this, analysis, p_workbook.m_game)
                                         : ReadList<Rational>(this, analysis, p_workbook.m_game));
    }

    zlwStyle &style = p_workbook.m_style;
    if (const TiXmlElement *colors = root->FirstChildElement("colors")) {
      style.SetColorXML(colors);
    }
    if (const TiXmlElement *font = root->FirstChildElement("font")) {
      style.SetFontXML(font);
    }
    if (const TiXmlElement *layout = root->FirstChildElement("autolayout")) {
      style.SetLayoutXML(layout);
    }
    if (const TiXmlElement *labels = root->FirstChildElement("labels")) {
      style.SetLabelXML(labels);
    }
    if (const TiXmlElement *numbers = root->FirstChildElement("numbers")) {
      int decimals = 4;
      zlwXmlIntAttribute(numbers, "decimals", decimals);
      decimals = std::max(decimals, static_cast<int>(zlwStyle::MinDecimals));
      style.SetNumDecimals(std::min(decimals, static_cast<int>(zlwStyle::MaxDecimals)));
    }
    return true;
  } catch (const Exception &e) {
    // A stored profile that is none of the game's, and whatever else fails.
    reason = Sentence(e.GetDescription());
  } catch (const std::exception &e) {
    reason = Sentence(e.what());
  }
  return false;
}

void zlwGameDocument::CommitWorkbook(zlwWorkbook &p_workbook) {
  m_game = p_workbook.m_game;
  m_style = p_workbook.m_style;
  DeleteOutputs();
  m_profiles = std::move(p_workbook.m_outputs);
  m_currentProfileList = NumProfileLists();
  m_behavSupports.Reset();
  m_stratSupports.Reset();
}

bool zlwGameDocument::LoadDocument(const wxString &p_filename, bool p_saveUndo,
                                   std::string *p_reason) {
  std::string text, reason;
  zlwWorkbook workbook(m_style);
  workbook.m_maxCells = zlwMaxTableCells;
  if (!ReadFile(p_filename, text, reason) || !ReadWorkbook(text, workbook)) {
    if (p_reason != nullptr) {
      *p_reason = reason.empty() ? workbook.m_failure : Sentence(reason);
    }
    return false;
  }
  CommitWorkbook(workbook);
  // The selected node belonged to the game that was let go.
  m_selectNode = nullptr;
  if (p_saveUndo) {
    // A document that has recorded no change (a new document about to
    // show a workbook) starts its history with the workbook.
    std::string snapshot = Snapshot();
    if (m_undoList.size() == 1 && m_redoList.empty()) {
      m_undoList.front() = std::move(snapshot);
    } else {
      m_undoList.push_back(std::move(snapshot));
    }
  }
  return true;
}
