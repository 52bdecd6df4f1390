# Writes the page's service worker, WORKER, into PAGE_DIR with the version
# of the page: a digest of the page's files FILES (in PAGE_DIR, separated by
# commas), so that
# every change to any of them makes a new worker, which browsers install in
# place of the old one.
string(REPLACE "," ";" FILES "${FILES}")
set(digests "")
foreach(file ${FILES})
  file(SHA256 ${PAGE_DIR}/${file} digest)
  string(APPEND digests "${file} ${digest}\n")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 LUNISOL_PAGE_VERSION)
get_filename_component(name ${WORKER} NAME)
configure_file(${WORKER} ${PAGE_DIR}/${name} @ONLY)
