# Build-time assets; filled in by the asset pipeline.
add_custom_target(pelomira_assets)
