# Turns a manual page written as plain text (as in README.md) into roff for man(1).
#
#   awk -v name=gorvel-cli -v section=6 -v source="gorvel 0.35" [-v heading="## gorvel-cli"] \
#       [-v out=PAGE] -f text_to_man.awk FILE
#
# With a heading, the page is the first fenced block after that Markdown heading; without
# one it is the whole file. The layout it understands is the one the README uses:
#   - a line at the left margin is a section title (NAME, SYNOPSIS, ...);
#   - four blanks start a paragraph, or the tag of an item when the next line is
#     indented further or the line holds the tag, three blanks and its text;
#   - eight blanks are the text of the item above;
#   - twelve blanks or more are kept as they stand (a small table);
#   - SYNOPSIS and EXAMPLES are kept line by line.

function escape(text) {
  gsub(/\\/, "\\e", text)
  gsub(/-/, "\\-", text)
  return text
}

# Words in capitals are what the user fills in; the other words are typed as they stand.
function styled(text,    out, word) {
  out = ""
  while (match(text, /[A-Za-z0-9][A-Za-z0-9.-]*|--?[A-Za-z0-9][A-Za-z0-9-]*/)) {
    out = out escape(substr(text, 1, RSTART - 1))
    word = substr(text, RSTART, RLENGTH)
    if (word ~ /^[A-Z]+$/) {
      out = out "\\fI" escape(word) "\\fR"
    } else {
      out = out "\\fB" escape(word) "\\fR"
    }
    text = substr(text, RSTART + RLENGTH)
  }
  return out escape(text)
}

# A text line of the page; a leading dot or quote would be read as a request.
function emit(text) {
  if (text ~ /^[.']/) {
    text = "\\&" text
  }
  print text > out
}

function indent_of(text) {
  match(text, /^ */)
  return RLENGTH
}

function close_verbatim() {
  if (verbatim) {
    print ".fi" > out
    print ".RE" > out
    verbatim = 0
    after_verbatim = 1
  }
}

BEGIN {
  if (out == "") {
    out = "/dev/stdout"
  }
  taking = (heading == "")
  count = 0
}

{
  sub(/\r$/, "")
}

heading != "" && !taking && !done && $0 == heading {
  found_heading = 1
  next
}

found_heading && !taking && !done && /^```/ {
  taking = 1
  next
}

taking && heading != "" && /^```/ {
  taking = 0
  done = 1
  next
}

taking && !done {
  lines[++count] = $0
}

END {
  if (count == 0) {
    print "text_to_man.awk: no page found" > "/dev/stderr"
    exit 1
  }
  title = toupper(name)
  printf ".TH %s %s \"\" \"%s\"\n", escape(title), section, escape(source) > out
  mode = ""
  for (i = 1; i <= count; i++) {
    line = lines[i]
    if (line ~ /^[ \t]*$/) {
      close_verbatim()
      gap = 1
      continue
    }
    depth = indent_of(line)
    text = substr(line, depth + 1)
    if (depth == 0) {
      close_verbatim()
      if (mode == "lines") {
        print ".fi" > out
      }
      print ".SH " escape(text) > out
      in_item = 0
      current = text
      mode = (text == "SYNOPSIS" || text == "EXAMPLES") ? "lines" : "text"
      if (mode == "lines") {
        print ".nf" > out
      }
      gap = 0
      after_verbatim = 0
      continue
    }
    if (mode == "lines") {
      if (gap) {
        print "" > out
      }
      emit(current == "SYNOPSIS" ? styled(text) : escape(text))
      gap = 0
      continue
    }
    if (depth >= 12) {
      if (!verbatim) {
        print ".RS 4" > out
        print ".nf" > out
        verbatim = 1
      }
      emit(escape(substr(line, 13)))
      gap = 0
      continue
    }
    close_verbatim()
    if (depth >= 8) {
      if (gap || after_verbatim) {
        print ".IP" > out
      }
      emit(escape(text))
    } else {
      next_depth = 0
      for (j = i + 1; j <= count; j++) {
        if (lines[j] !~ /^[ \t]*$/) {
          next_depth = indent_of(lines[j])
          break
        }
      }
      if (match(text, /   +/)) {
        tag = substr(text, 1, RSTART - 1)
        body = substr(text, RSTART + RLENGTH)
        print ".TP" > out
        emit(styled(tag))
        emit(escape(body))
        in_item = 1
      } else if (next_depth >= 8 && j == i + 1) {
        print ".TP" > out
        emit(styled(text))
        in_item = 1
      } else {
        if (gap || in_item) {
          print ".PP" > out
        }
        emit(escape(text))
        in_item = 0
      }
    }
    gap = 0
    after_verbatim = 0
  }
  close_verbatim()
  if (mode == "lines") {
    print ".fi" > out
  }
}
