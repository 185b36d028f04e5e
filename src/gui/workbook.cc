// The workbook file of a document: writer, reader and the commit of what was
// read.

#include "gui/workbook.h"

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

bool ReadFile(const wxString &p_filename, std::string &p_text) {
  std::ifstream file(static_cast<const char *>(p_filename.fn_str()), std::ios::binary);
  if (!file) {
    return false;
  }
  std::ostringstream text;
  text << file.rdbuf();
  if (file.bad()) {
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

bool zlwGameDocument::ReadWorkbook(const std::string &p_text, zlwWorkbook &p_workbook) {
  try {
    TiXmlDocument xml;
    if (!zlwParseXml(p_text, xml)) {
      return false;
    }
    // Without the document element, the top level serves as the root.
    const TiXmlNode *root = xml.FirstChildElement("zelvon:document");
    if (root == nullptr) {
      root = &xml;
    }
    const TiXmlElement *game = root->FirstChildElement("game");
    if (game == nullptr) {
      return false;
    }
    const TiXmlElement *efg = game->FirstChildElement("efgfile");
    const TiXmlElement *nfg = game->FirstChildElement("nfgfile");
    if (efg == nullptr && nfg == nullptr) {
      return false;
    }
    // When both are present, the table game wins; both must read.
    for (const TiXmlElement *file : {efg, nfg}) {
      if (file != nullptr) {
        std::istringstream text(zlwXmlText(file));
        p_workbook.m_game = ReadGame(text);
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
  } catch (const Exception &) {
    // A game text the reader rejects, a profile value that is no number, a
    // kind of profile the game cannot have.
    return false;
  } catch (const std::exception &) {
    return false;
  }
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

bool zlwGameDocument::LoadDocument(const wxString &p_filename, bool p_saveUndo) {
  std::string text;
  zlwWorkbook workbook(m_style);
  if (!ReadFile(p_filename, text) || !ReadWorkbook(text, workbook)) {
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
